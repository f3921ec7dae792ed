// A controlling object for the tests, apart from the other test helpers so
// that a test may use it without the service's headers.
#pragma once

#include <vector>

#include "host/IPMUnknown.h"

// A controlling object that records what is forwarded to it.
class CountingControllingObject final : public IPMUnknown {
public:
    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        queries.push_back(interfaceID);
        return interfaceID == answeredID ? answer : nullptr;
    }
    void AddRef() override { ++addRefs; }
    void Release() override { ++releases; }

    int addRefs = 0;
    int releases = 0;
    std::vector<PMIID> queries;
    PMIID answeredID = 0;       // the one ID its own query answers
    IPMUnknown* answer = nullptr;
};
