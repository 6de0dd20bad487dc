# Empty dependencies file for mevra_shell.
# This may be replaced when dependencies are built.
