# Empty dependencies file for mevra_kit.
# This may be replaced when dependencies are built.
