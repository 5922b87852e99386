#pragma once

// The dialogue's two number readers. Each takes one number from standard
// input as formatted input does: leading whitespace is skipped, the number
// ends at the first character that cannot continue it, and that character
// stays in the input. A token that is not a number (or is out of range) is
// thrown away with the rest of its line, a retry message is printed, and the
// reader tries again. Neither prints a prompt or checks a range.
//
// Once the input has ended or cannot be read, every read fails and retrying is
// pointless: the reader then returns at once, and inputEnded() is true.

int getIntegerInput();

double getDoubleInput();

// True when the last read failed because standard input has ended or cannot
// be read.
bool inputEnded();
