# The JDK for the Java bridge on the desktop: JNI headers and libjvm for the JVM tests, javac for
# their Java classes. FindJNI finds Debian's JDK only through JAVA_HOME, so when it is unset it is
# taken from the javac on the PATH (/usr/bin/javac -> /usr/lib/jvm/<jdk>/bin/javac).
option(WATERSORT_JNI "Build the Java bridge and the Android handlers against the JDK (needed by the tests)" ${WATERSORT_TESTS})

if(WATERSORT_JNI AND NOT ANDROID)
  if(NOT DEFINED ENV{JAVA_HOME} OR "$ENV{JAVA_HOME}" STREQUAL "")
    find_program(WATERSORT_JAVAC_PATH javac)
    if(WATERSORT_JAVAC_PATH)
      file(REAL_PATH "${WATERSORT_JAVAC_PATH}" _javac_real)
      get_filename_component(_jdk_bin "${_javac_real}" DIRECTORY)
      get_filename_component(_jdk_home "${_jdk_bin}" DIRECTORY)
      set(ENV{JAVA_HOME} "${_jdk_home}")
    endif()
  endif()
  find_package(JNI COMPONENTS JVM)
  find_package(Java COMPONENTS Development)
  if(NOT JNI_FOUND OR NOT Java_JAVAC_EXECUTABLE)
    message(FATAL_ERROR "The Java bridge needs a JDK (Debian: openjdk-17-jdk-headless, installed by scripts/setup); "
                        "set JAVA_HOME if it is somewhere else, or configure with -DWATERSORT_JNI=OFF to build without "
                        "the bridge and its tests.")
  endif()
  message(STATUS "Java bridge against the JDK in $ENV{JAVA_HOME}")
endif()
