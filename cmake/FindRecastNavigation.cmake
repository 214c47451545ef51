# Finds Debian's librecast-dev: headers under recastnavigation/, plain shared libraries,
# no CMake package of its own. Defines RecastNavigation::<Lib> imported targets.
find_path(RecastNavigation_INCLUDE_DIR recastnavigation/Recast.h)
set(_rn_libs Recast Detour DetourCrowd DetourTileCache DebugUtils)
set(_rn_vars RecastNavigation_INCLUDE_DIR)
foreach(_lib IN LISTS _rn_libs)
  find_library(RecastNavigation_${_lib}_LIBRARY NAMES ${_lib})
  list(APPEND _rn_vars RecastNavigation_${_lib}_LIBRARY)
endforeach()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS ${_rn_vars})
if(RecastNavigation_FOUND)
  foreach(_lib IN LISTS _rn_libs)
    if(NOT TARGET RecastNavigation::${_lib})
      add_library(RecastNavigation::${_lib} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${_lib} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${_lib}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
endif()
