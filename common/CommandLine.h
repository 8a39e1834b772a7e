#pragma once
// Reading a command line's options, the same way in the game, the battle driver and the build's
// tools. Header only: the resource generator is built without the sanitizers that the others have.
#include <string>

// The value of the option at argv[i], the argument after it, moving i onto it. False with the
// reason in error when there is none, when the next argument is itself an option (a missing value
// must not take the next option as its value) or when it is empty.
inline bool takeOptionValue(int argc, const char* const argv[], int& i, std::string& value, std::string& error)
{
    const std::string option = argv[i];
    if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
        error = "missing value for " + option;
        return false;
    }
    value = argv[++i];
    if (value.empty()) {
        error = "empty " + option;
        return false;
    }
    return true;
}
