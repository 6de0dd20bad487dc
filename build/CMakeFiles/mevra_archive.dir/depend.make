# Empty dependencies file for mevra_archive.
# This may be replaced when dependencies are built.
