# Each benchmark folder below adds its own targets in its native.cmake; nothing is built here.
