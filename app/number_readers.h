#pragma once

// The dialogue's number readers, all reading standard input. Each takes one
// number as formatted input does: leading whitespace is skipped, the number
// ends at the first character that cannot continue it, and that character
// stays in the input. Tokens of any length are read in constant memory.
//
// getIntegerInput() and getDoubleInput() retry: a token that is not a number
// (or is out of range) is thrown away with the rest of its line, a retry
// message is printed, and the reader tries again. Neither prints a prompt or
// checks a range. Once the input has ended or cannot be read, every read fails
// and retrying is pointless: the reader then returns at once, and
// inputEnded() is true.
//
// Before each read, standard output is flushed, so that what the user is
// answering is on the screen.

int getIntegerInput();

double getDoubleInput();

// One plain read with no retry, with the result of `std::cin >> value`: a
// token that is not a number sets `value` to 0 and one beyond the int range to
// the nearer limit, both leaving the input failed; at end of input `value`
// keeps what it held.
void readInteger(int& value);

// True when the last read failed because standard input has ended or cannot
// be read.
bool inputEnded();

// The errno value of the read that found standard input unreadable (closed, a
// directory, a device error); 0 when standard input only ever ended normally.
int inputReadError();
