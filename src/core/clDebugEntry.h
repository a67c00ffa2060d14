#pragma once

#include <string>

// One value of the debug overlay.
class clDebugEntry {
public:
    std::string pName;
    std::string pValue;

    explicit clDebugEntry(std::string aName) : pName(std::move(aName)) {}
    void mLog(std::string aValue) { pValue = std::move(aValue); }
};
