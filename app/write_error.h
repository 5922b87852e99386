#pragma once

// Thrown by the console when the transcript cannot be written: the run cannot
// go on, and the program ends with the reason.
class WriteError {
 public:
  explicit WriteError(int _errorNumber) : errorNumber(_errorNumber) {}

  int errorNumber;  // errno of the write that failed; 0 when the stream gave no reason
};
