# Empty dependencies file for mevra_platform.
# This may be replaced when dependencies are built.
