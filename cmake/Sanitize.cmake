# Address + undefined-behaviour sanitizer build (scripts/test runs the suite in it too).
if(CARDELS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Thread sanitizer build: the renderers' threads and what they run (scripts/
# test builds the render tests and the shader renderer's rendered check this way).
if(CARDELS_TSAN)
  if(CARDELS_SANITIZE)
    message(FATAL_ERROR "CARDELS_TSAN and CARDELS_SANITIZE cannot be on in one build")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
