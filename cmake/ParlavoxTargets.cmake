# Settings shared by every target of the project, applied per target through one interface library.
add_library(parlavox_options INTERFACE)
target_compile_features(parlavox_options INTERFACE cxx_std_20)
target_compile_options(parlavox_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(parlavox_options INTERFACE
  QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING
  PARLAVOX_VERSION="${PROJECT_VERSION}"
  PARLAVOX_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  PARLAVOX_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  PARLAVOX_VERSION_PATCH=${PROJECT_VERSION_PATCH}
  PARLAVOX_SHORT_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}"
  PARLAVOX_MANUAL_NAME="${PARLAVOX_MANUAL_NAME}")
if(PARLAVOX_SANITIZE)
  target_compile_options(parlavox_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(parlavox_options INTERFACE -fsanitize=address,undefined)
endif()

# parlavox_target(<target>): the project's settings, Qt's moc, and no compiler extensions.
function(parlavox_target target)
  target_link_libraries(${target} PRIVATE parlavox_options)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF AUTOMOC ON AUTORCC ON)
endfunction()

# parlavox_add_test(<name> KIND gtest|qtest SOURCES ... [LIBS ...] [TIMEOUT s] [LABELS ...])
# Every test of the project is registered through here: GoogleTest for logic, QtTest for widgets.
# Tests run on Qt's offscreen platform with their own configuration and data folders; their data
# folder list holds none of the system's, so an installed Parlavox never stands in for the build's.
# They see no session bus: a test that needs one starts a private bus of its own.
function(parlavox_add_test name)
  cmake_parse_arguments(T "" "KIND;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_KIND)
    set(T_KIND gtest)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  parlavox_target(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(T_KIND STREQUAL "gtest")
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  elseif(T_KIND STREQUAL "qtest")
    target_link_libraries(${name} PRIVATE Qt6::Test)
  else()
    message(FATAL_ERROR "parlavox_add_test: unknown KIND ${T_KIND}")
  endif()
  target_compile_definitions(${name} PRIVATE
    PARLAVOX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PARLAVOX_RESOURCES_DIR="${PARLAVOX_RESOURCES_DIR}"
    PARLAVOX_BIN_DIR="${PARLAVOX_BIN_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SESSION_BUS_ADDRESS=;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/config;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-home/${name}/state;XDG_DATA_DIRS=${CMAKE_BINARY_DIR}/test-home/${name}/share;HOME=${CMAKE_BINARY_DIR}/test-home/${name};ASAN_OPTIONS=detect_leaks=0")
endfunction()
