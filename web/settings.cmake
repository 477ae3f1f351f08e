# The web build's settings, read before any target is made.
# The game ends through an exception (Halt), which the page must catch.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

