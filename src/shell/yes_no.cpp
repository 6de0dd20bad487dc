// Yes/no answers. Not built yet.
#include "shell/yes_no.h"

std::string AskYesNo(Program&) { return "N"; }
