// How many read calls this process makes, for tests that check that a pass
// reads a file in big blocks.
#pragma once

// The read calls this process has made so far, from /proc/self/io.
long ReadCalls();
// The read calls made since before was taken, its own not counted.
long ReadCallsSince(long before);
