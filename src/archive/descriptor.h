// Reading the archive's descriptor: a text file of items separated by
// commas or line ends, checked so that a bad file gets a clear message.
#pragma once

#include <string>

struct Program;

// Reads the descriptor file of the data directory into program.descriptor.
void LoadDescriptor(Program& program, const std::string& fileName);
