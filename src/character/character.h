// The player character that character creation produces: a name, gender and class kept as the
// text shown on screen, and the eight stats in the game's stat order (Strength, Accuracy,
// Agility, Intelligence, Meditation, Creativeness, Charisma, Luck).
#pragma once

#include <cstdint>
#include <string>

// "Male" for gender index 0, "Female" for any other.
const char* genderName(std::int32_t genderIndex);
// "Fighter", "Monk", "Alchemist", "Bard", "Mage", "Summoner", "Thief" for 0 to 6; "Inventor" for
// 7 and for anything outside 0 to 6.
const char* className(std::int32_t classIndex);

// The stat's label for index 0 to 7 in the stat order: "Strength" to "Luck".
const char* statName(int statIndex);
constexpr int CharacterStatCount = 8;

class Character {
  public:
    // Takes the name as given and turns both indexes into their text.
    void setIdentity(std::string newName, std::int32_t genderIndex, std::int32_t classIndex);
    // Stores the stats unchecked, in the stat order; the skill screen keeps them in range.
    void setStats(std::int32_t newStrength, std::int32_t newAccuracy, std::int32_t newAgility,
                  std::int32_t newIntelligence, std::int32_t newMeditation, std::int32_t newCreativeness,
                  std::int32_t newCharisma, std::int32_t newLuck);

    std::string getName() const { return name; }
    std::string getGender() const { return gender; }
    std::string getCharacterClass() const { return characterClass; }
    std::int32_t getStrength() const { return strength; }
    std::int32_t getAccuracy() const { return accuracy; }
    std::int32_t getAgility() const { return agility; }
    std::int32_t getIntelligence() const { return intelligence; }
    std::int32_t getMeditation() const { return meditation; }
    std::int32_t getCreativeness() const { return creativeness; }
    std::int32_t getCharisma() const { return charisma; }
    std::int32_t getLuck() const { return luck; }

  private:
    std::string name;
    std::string gender;
    std::string characterClass;
    std::int32_t strength = 0;
    std::int32_t accuracy = 0;
    std::int32_t agility = 0;
    std::int32_t intelligence = 0;
    std::int32_t meditation = 0;
    std::int32_t creativeness = 0;
    std::int32_t charisma = 0;
    std::int32_t luck = 0;
};

// The one player character of the run: empty until the name screen fills it, once.
extern Character playerCharacter;
