# The engine loads liblame_enc.so from beside its executable at run time and
# links nothing of it, so the build cannot see the need: a target that runs
# the encoder names it here, and the library is built before it. Where the
# encoder library is not among the source folders, the target goes without.
function(sonavel_needs_encoder_library target)
  if("lame_enc" IN_LIST SONAVEL_SOURCE_FOLDERS)
    add_dependencies(${target} lame_enc)
  endif()
endfunction()
