# Empty dependencies file for mevra_selection.
# This may be replaced when dependencies are built.
