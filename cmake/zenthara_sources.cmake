# SPDX-License-Identifier: GPL-3.0-or-later
# zenthara_model_sources(file ...): adds files of the calling folder to the model layer.
function(zenthara_model_sources)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  target_sources(zenthara_model PRIVATE ${ARGN})
endfunction()

# zenthara_picture_sources(file ...) and zenthara_window_sources(file ...): the same for
# the pictures and windows layers.
function(zenthara_picture_sources)
  if(TARGET zenthara_pictures)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(zenthara_pictures PRIVATE ${ARGN})
  endif()
endfunction()

function(zenthara_window_sources)
  if(TARGET zenthara_windows)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(zenthara_windows PRIVATE ${ARGN})
  endif()
endfunction()
