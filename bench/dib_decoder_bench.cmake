# Extra links for dib_decoder_bench: the peers it is measured against, SDL2's SDL_LoadBMP and
# stb_image (header-only, from Debian's libstb-dev). Included by bench/CMakeLists.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_SDL2 REQUIRED IMPORTED_TARGET sdl2)
find_path(STB_IMAGE_INCLUDE_DIR stb/stb_image.h REQUIRED)
target_include_directories(dib_decoder_bench PRIVATE ${STB_IMAGE_INCLUDE_DIR})
target_link_libraries(dib_decoder_bench PRIVATE PkgConfig::BENCH_SDL2)
# The 1024x1024 inputs are made at start with the tests' BMP builder (which reports through gtest).
find_package(GTest REQUIRED)
target_sources(dib_decoder_bench PRIVATE ${RPG_ROOT}/tests/support/bmp_builder.cpp)
target_link_libraries(dib_decoder_bench PRIVATE GTest::gtest)
