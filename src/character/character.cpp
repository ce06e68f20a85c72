/*
 * Turns the creation screens' indexes into the text the character keeps, and stores its stats in
 * the global player character. Indexes the tables do not name fall back to "Inventor" for class
 * and "Female" for gender.
 */
#include "character/character.h"

#include <utility>

Character playerCharacter;

namespace {
constexpr const char* ClassNames[] = {"Fighter", "Monk", "Alchemist", "Bard", "Mage", "Summoner", "Thief"};
// Counted from the table, so "Inventor" begins right after the last named class: with seven names,
// index 7 and up and any negative index give "Inventor".
constexpr std::int32_t NamedClassCount = sizeof(ClassNames) / sizeof(ClassNames[0]);
constexpr const char* StatNames[CharacterStatCount] = {
    "Strength", "Accuracy", "Agility", "Intelligence", "Meditation", "Creativeness", "Charisma", "Luck"};
}  // namespace

const char* genderName(std::int32_t genderIndex) { return genderIndex == 0 ? "Male" : "Female"; }

const char* className(std::int32_t classIndex) {
    if (classIndex < 0 || classIndex >= NamedClassCount) return "Inventor";
    return ClassNames[classIndex];
}

// The index must lie from 0 to CharacterStatCount - 1, since the table is read unchecked.
const char* statName(int statIndex) { return StatNames[statIndex]; }

void Character::setIdentity(std::string newName, std::int32_t genderIndex, std::int32_t classIndex) {
    name = std::move(newName);
    gender = genderName(genderIndex);
    characterClass = className(classIndex);
}

void Character::setStats(std::int32_t newStrength, std::int32_t newAccuracy, std::int32_t newAgility,
                         std::int32_t newIntelligence, std::int32_t newMeditation,
                         std::int32_t newCreativeness, std::int32_t newCharisma, std::int32_t newLuck) {
    strength = newStrength;
    accuracy = newAccuracy;
    agility = newAgility;
    intelligence = newIntelligence;
    meditation = newMeditation;
    creativeness = newCreativeness;
    charisma = newCharisma;
    luck = newLuck;
}
