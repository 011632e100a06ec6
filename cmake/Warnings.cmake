# Warnings are on for every target of the project; a warning is a fault to mend.
add_compile_options(-Wall -Wextra)
