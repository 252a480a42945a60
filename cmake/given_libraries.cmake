# The user's own trading and market-data libraries (QX_LIBRARY_DIR): found, checked to be the
# libraries the modules need, and installed with the modules.

# The library's entry points the modules link against, with the headers that declare them. Each
# is a static member the library must define; a library without them would still link (a module
# may leave symbols undefined) and the module would only fail when imported.
set(qx_QXApi_headers qx/td/QXFutureApi.h qx/td/QXStockApi.h)
set(qx_QXApi_entry_points
    Quexlink::CFutureApi::CreateFutureApi Quexlink::CFutureApi::GetVersion
    Quexlink::CStockApi::CreateStockApi Quexlink::CStockApi::GetVersion)
set(qx_QXApi_kind "trading library")
set(qx_QXMarketApi_headers qx/md/QXMarketApi.h)
set(qx_QXMarketApi_entry_points
    QXMARKET::CQXMarketDataApi::CreateMarketApi QXMARKET::CQXMarketDataApi::GetVersion)
set(qx_QXMarketApi_kind "market-data library")

# Writes to `file` a program that takes the address of each of `entry_points` of library `name`.
function(qx_entry_points_program name entry_points file)
  set(source "// Links only if the library defines every entry point taken here.\n")
  foreach(header IN LISTS qx_${name}_headers)
    string(APPEND source "#include \"${header}\"\n")
  endforeach()
  string(APPEND source "template <class F> void take(F f) { static F volatile kept; kept = f; }\nint main() {\n")
  foreach(entry IN LISTS entry_points)
    string(APPEND source "    take(&${entry});\n")
  endforeach()
  string(APPEND source "    return 0;\n}\n")
  file(WRITE "${file}" "${source}")
endfunction()

# Links a program that takes the address of each of `entry_points` against the imported target
# `name`; sets `result` to whether it linked and `log` to the compiler's and linker's output.
function(qx_link_entry_points name entry_points result log)
  set(dir "${CMAKE_BINARY_DIR}/given_libraries/${name}")
  qx_entry_points_program(${name} "${entry_points}" "${dir}/check.cpp")
  set(options "")
  if(NOT WIN32)
    # What the library itself needs from other libraries is the loader's business at run time,
    # as when the modules link it: only our references are checked.
    set(options LINK_OPTIONS -Wl,--allow-shlib-undefined)
  endif()
  # (CMake before 3.25 keeps the result in the cache: taken out again, as it is checked anew on
  # every configuration.)
  try_compile(qx_entry_points_link "${dir}" SOURCES "${dir}/check.cpp"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include"
    ${options}
    LINK_LIBRARIES ${name}
    OUTPUT_VARIABLE output)
  set(${result} ${qx_entry_points_link} PARENT_SCOPE)
  unset(qx_entry_points_link CACHE)
  set(${log} "${output}" PARENT_SCOPE)
endfunction()

# Fails the configuration unless each entry point of the ELF library `file` found for `name` is a
# function the library defines: a variable under an entry point's name links as well, and the
# modules' first call would jump into data.
function(qx_check_entry_point_types name file)
  # The entry points' symbols: what a program taking them refers to, read from its object file.
  set(dir "${CMAKE_BINARY_DIR}/given_libraries/${name}/symbols")
  qx_entry_points_program(${name} "${qx_${name}_entry_points}" "${dir}/check.cpp")
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(archive "${dir}/check${CMAKE_STATIC_LIBRARY_SUFFIX}")
  try_compile(qx_entry_points_compile "${dir}" SOURCES "${dir}/check.cpp"
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include"
    COPY_FILE "${archive}"
    OUTPUT_VARIABLE output)
  set(compiled ${qx_entry_points_compile})
  unset(qx_entry_points_compile CACHE)
  set(probe "")
  if(compiled)
    execute_process(COMMAND "${CMAKE_READELF}" -s -W "${archive}" OUTPUT_VARIABLE probe)
  endif()
  string(REGEX MATCHALL " UND _Z[A-Za-z0-9_]*" references "${probe}")
  list(LENGTH qx_${name}_entry_points expected)
  list(LENGTH references found)
  if(NOT found EQUAL expected)
    file(WRITE "${dir}.log" "${output}\n${probe}")
    message(FATAL_ERROR "The symbols of the ${qx_${name}_kind}'s entry points could not be read from a "
      "program that takes them (${found} of ${expected}): ${dir}.log")
  endif()
  # A line of readelf's table: number, value, size, type, binding, visibility, section, name.
  set(entry "\n *([0-9]+): [0-9a-fA-F]+ +[0-9a-fx]+ +([A-Z_]+) +[A-Z_]+ +[A-Z_]+ +([0-9]+|[A-Z]+) +")
  execute_process(COMMAND "${CMAKE_READELF}" --dyn-syms -W "${file}" OUTPUT_VARIABLE symbols)
  set(wrong "")
  foreach(reference IN LISTS references)
    string(REPLACE " UND " "" symbol "${reference}")
    # Under its own name or with a version (name@@VERSION). A function is FUNC, or IFUNC (one
    # chosen at load time), in one of the library's sections (not UND, ABS or COM).
    if(NOT symbols MATCHES "${entry}${symbol}(@[^\n]*)?\n")
      list(APPEND wrong "${symbol} (not among its dynamic symbols)")
      continue()
    endif()
    set(number ${CMAKE_MATCH_1})
    set(type ${CMAKE_MATCH_2})
    set(section ${CMAKE_MATCH_3})
    if(NOT type MATCHES "^I?FUNC$" OR NOT section MATCHES "^[0-9]+$")
      # Named in C++: the same line of the demangled table.
      execute_process(COMMAND "${CMAKE_READELF}" --dyn-syms -W -C "${file}" OUTPUT_VARIABLE demangled)
      if(demangled MATCHES "\n *${number}: [0-9a-fA-F]+ +[0-9a-fx]+ +[A-Z_]+ +[A-Z_]+ +[A-Z_]+ +([0-9]+|[A-Z]+) +([^\n]+)")
        set(symbol "${CMAKE_MATCH_2}")
      endif()
      list(APPEND wrong "${symbol} (${type} in section ${section})")
    endif()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "${QX_${name}_LIBRARY} is not the ${qx_${name}_kind} ${name}: these entry points, "
      "which the modules call, are each not a function it defines:\n  ${wrong}\n"
      "(QX_LIBRARY_DIR=${QX_LIBRARY_DIR})")
  endif()
endfunction()

# Fails the configuration, naming the library and what it lacks, unless the library found for
# `name` defines every entry point the modules take from it.
function(qx_check_given_library name)
  set(lib "${QX_${name}_LIBRARY}")
  qx_link_entry_points(${name} "${qx_${name}_entry_points}" linked output)
  if(linked)
    return()
  endif()
  # One at a time, to say which are missing.
  set(missing "")
  foreach(entry IN LISTS qx_${name}_entry_points)
    qx_link_entry_points(${name} ${entry} found ignored)
    if(NOT found)
      list(APPEND missing "${entry}")
    endif()
  endforeach()
  set(log "${CMAKE_BINARY_DIR}/given_libraries/${name}.log")
  file(WRITE "${log}" "${output}")
  if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${lib} is not the ${qx_${name}_kind} ${name}: it does not define\n  ${missing}\n"
      "which the modules need (QX_LIBRARY_DIR=${QX_LIBRARY_DIR}). The linker's output: ${log}")
  endif()
  message(FATAL_ERROR "${lib}: a program using the ${qx_${name}_kind} ${name} does not link against it "
    "(QX_LIBRARY_DIR=${QX_LIBRARY_DIR}). The linker's output: ${log}")
endfunction()

# A given library becomes the imported target `name` and is installed where the modules look for it
# (QX_LIBRARY_DESTINATION), as the stand-ins are: the installed package is whole.
function(qx_given_library name)
  if(NOT WIN32)
    # Shared libraries only: a static archive would be linked into each module, a copy of the
    # library each. (On Windows what is found is the import library.)
    set(CMAKE_FIND_LIBRARY_SUFFIXES "${CMAKE_SHARED_LIBRARY_SUFFIX}")
  endif()
  find_library(QX_${name}_LIBRARY NAMES ${name} ${name}_x64 PATHS "${QX_LIBRARY_DIR}" NO_DEFAULT_PATH)
  if(NOT QX_${name}_LIBRARY)
    if(WIN32)
      set(file "${name}_x64.lib")
    else()
      set(file "lib${name}${CMAKE_SHARED_LIBRARY_SUFFIX}")
      foreach(archive lib${name}.a lib${name}_x64.a)
        get_filename_component(archive "${QX_LIBRARY_DIR}/${archive}" ABSOLUTE)
        if(EXISTS "${archive}")
          message(FATAL_ERROR "${archive} is not a shared library: the modules need the "
            "${qx_${name}_kind} ${name} as ${file}, which is not in ${QX_LIBRARY_DIR}")
        endif()
      endforeach()
    endif()
    message(FATAL_ERROR "QX_LIBRARY_DIR: the ${qx_${name}_kind} ${name} (${file}) is not in ${QX_LIBRARY_DIR}")
  endif()
  set(lib "${QX_${name}_LIBRARY}")
  add_library(${name} SHARED IMPORTED GLOBAL)
  if(WIN32)
    # What was found is the import library; its DLL, if it sits beside it, is what gets loaded
    # (libQXApi_x64.dll.a, mingw's spelling, goes with QXApi_x64.dll).
    get_filename_component(stem "${lib}" NAME_WE)
    find_file(QX_${name}_DLL NAMES "${stem}.dll" ${name}_x64.dll ${name}.dll PATHS "${QX_LIBRARY_DIR}" NO_DEFAULT_PATH)
    set_target_properties(${name} PROPERTIES IMPORTED_IMPLIB "${lib}" IMPORTED_LOCATION "${lib}")
    if(QX_${name}_DLL)
      set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${QX_${name}_DLL}")
      install(FILES "${QX_${name}_DLL}" DESTINATION "${QX_LIBRARY_DESTINATION}")
    else()
      message(WARNING "${stem}.dll is not in ${QX_LIBRARY_DIR}: put it next to the installed modules")
    endif()
    qx_check_given_library(${name})
    return()
  endif()
  # The modules name the library by its soname, else by the file name they were linked with (a
  # library without a soname is linked by name, not by path); that name is what gets installed,
  # with the content of the file (a symlink is followed).
  get_filename_component(file "${lib}" REALPATH)
  get_filename_component(installed "${lib}" NAME)
  if(NOT CMAKE_READELF)
    message(FATAL_ERROR "readelf not found: it reads the soname of ${lib}")
  endif()
  execute_process(COMMAND "${CMAKE_READELF}" -h -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  # (An archive under a shared library's name reads as its members: relocatable files.)
  if(failed OR NOT dynamic MATCHES "\n +Type: +DYN " OR dynamic MATCHES "\n +Type: +REL ")
    message(FATAL_ERROR "${lib} is not a shared library (QX_LIBRARY_DIR=${QX_LIBRARY_DIR})")
  endif()
  if(dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]+)\\]")
    set(installed "${CMAKE_MATCH_1}")
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${lib}")
  else()
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${lib}" IMPORTED_NO_SONAME TRUE)
  endif()
  qx_check_given_library(${name})
  qx_check_entry_point_types(${name} "${file}")
  install(FILES "${file}" DESTINATION "${QX_LIBRARY_DESTINATION}" RENAME "${installed}")
endfunction()

# The directory itself, before its libraries: a mistyped path says so.
function(qx_given_libraries)
  if(NOT IS_DIRECTORY "${QX_LIBRARY_DIR}")
    message(FATAL_ERROR "QX_LIBRARY_DIR: ${QX_LIBRARY_DIR} is not a directory")
  endif()
  qx_given_library(QXApi)
  qx_given_library(QXMarketApi)
endfunction()
