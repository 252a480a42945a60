# Windows details shared by the modules and the stand-in libraries.

# A mingw-built module or DLL carries its own C++ runtime and threads library, so nothing but
# system DLLs and the trading libraries has to sit next to it. (MSVC builds use the Visual C++
# runtime that Python itself needs.)
function(qx_windows_runtime target)
  if(MINGW)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
