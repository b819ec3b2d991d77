# Each layer compiles with its own include root and the roots of the layers below it, never one
# above it. For each layer a header of it, spelled as its users spell it, must compile with the
# layer's own include folders and must not be found with those of any lower layer.
set(zoo_layers platform framework ui_library pages game app) # bottom up
set(zoo_layer_probe_framework framework/boot/TovrinSettings.h)
set(zoo_layer_probe_ui_library ui_library/utils/ShadowLocker.h)
set(zoo_layer_probe_pages pages/PageStatus_ORV.h)
set(zoo_layer_probe_game game/GameSetup.h)
set(zoo_layer_probe_app Composition.h)

set(lower_layers)
foreach(layer IN LISTS zoo_layers)
  if(DEFINED zoo_layer_probe_${layer})
    set(header ${zoo_layer_probe_${layer}})
    set(checks "${layer}:found")
    foreach(lower IN LISTS lower_layers)
      list(APPEND checks "${lower}:missing")
    endforeach()
    foreach(check IN LISTS checks)
      string(REPLACE ":" ";" check ${check})
      list(GET check 0 user)
      list(GET check 1 expect)
      if(expect STREQUAL "found")
        set(name LayerIncludes.${user}_includes_its_own_headers)
      else()
        set(name LayerIncludes.${user}_cannot_include_${layer})
      endif()
      add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DHEADER=${header} -DEXPECT=${expect}
                "-DINCLUDES=$<TARGET_PROPERTY:zoo_${user},INCLUDE_DIRECTORIES>"
                -DPROBE=${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp
                -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckInclude.cmake)
    endforeach()
  endif()
  list(APPEND lower_layers ${layer})
endforeach()
