#pragma once

#include <string_view>
#include <type_traits>

// Where the graph, the union-find and the tree builder print. They assemble
// each line of their output and hand it over whole, without its line end; the
// object they were given (in the program, the console) writes it, ends it and
// deals with a failed write. They do no input or output of their own.
//
// Any object with line(std::string_view) and prompt(std::string_view), the
// second writing its text with no line end, can be bound. The binding is two
// pointers, passed and kept by value; the bound object must outlive it.
class LineOutput {
 public:
  // Not explicit: callers hand over their console as it is. A LineOutput
  // itself is copied, not bound.
  template <typename Target,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<Target>, LineOutput>>>
  LineOutput(Target& target) : object(&target), put(&putTo<Target>) {}

  // Writes `text` and a line end.
  void line(std::string_view text) const { put(object, text, true); }
  void blankLine() const { put(object, {}, true); }
  // Writes `text` with no line end.
  void piece(std::string_view text) const { put(object, text, false); }

 private:
  template <typename Target>
  static void putTo(void* target, std::string_view text, bool lineEnd) {
    Target& to = *static_cast<Target*>(target);
    if (lineEnd) {
      to.line(text);
    } else {
      to.prompt(text);
    }
  }

  void* object;                                // the bound object
  void (*put)(void*, std::string_view, bool);  // calls its line() or prompt()
};
