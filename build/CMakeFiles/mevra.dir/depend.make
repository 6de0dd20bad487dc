# Empty dependencies file for mevra.
# This may be replaced when dependencies are built.
