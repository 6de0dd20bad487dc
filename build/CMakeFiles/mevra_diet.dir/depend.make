# Empty dependencies file for mevra_diet.
# This may be replaced when dependencies are built.
