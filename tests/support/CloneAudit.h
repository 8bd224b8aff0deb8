#pragma once
// Finds what a template clone silently loses: a member that the template's
// builder set but that no class table entry copies, so every copy starts
// from the constructor's value instead.
//
// A clone is a fresh object with the table's fields copied in, so the check
// compares the original and the copy byte by byte everywhere no table field
// lies. Two things make those bytes comparable: every allocation made while
// a PatternedAllocations lives is filled with one byte value (padding and
// members no constructor writes then read alike), and a pointer into the
// object itself (a short string's buffer, an empty map's header) is compared
// as an offset.
//
// Bytes that differ between two objects fresh from the constructor (a deque
// allocates when made) are left out: nothing can be read from them.
//
// Limits: it sees only what builders set (a forgotten member every builder
// leaves at its default is lost nowhere, and state a component reaches only
// at run time is not looked at); a member a constructor fills with fresh heap
// memory is not checked; a forgotten member holding heap memory or a pointer
// to another object is reported even when both copies hold "the same" value.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace testsupport {

class PatternedAllocations {
public:
    PatternedAllocations();
    ~PatternedAllocations();
    PatternedAllocations(const PatternedAllocations&) = delete;
    PatternedAllocations& operator=(const PatternedAllocations&) = delete;
};

// One line per run of bytes that differs between a component of `original`
// and its counterpart in `copy` (the same tree, cloned) outside every table
// field; an empty list when the clone kept everything. A tree of another
// shape is reported as such.
std::vector<std::string> lostInClone(const engine::GameObject& original, const engine::GameObject& copy);

}  // namespace testsupport
