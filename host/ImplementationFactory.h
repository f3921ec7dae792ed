// Registration record of one implementation, as the plug-in frame keeps them.
//
// Constructing a record links it at the head of the plug-in's record list;
// the frame hands the list to the host's registrar in list order when the host
// asks the plug-in to register.
#pragma once

#include "host/IPMUnknown.h"

using CreateProc = IPMUnknown* (*)(IPMUnknown* controllingObject);
using DestroyProc = void (*)(IPMUnknown* object);
using SizeProc = int (*)();
using FifthProc = void (*)(void*);

class ImplementationFactory {
public:
    ImplementationFactory(ImplementationID id, CreateProc create, DestroyProc destroy, SizeProc size,
                          FifthProc fifth = nullptr) noexcept;
    ImplementationFactory(const ImplementationFactory&) = delete;
    ImplementationFactory& operator=(const ImplementationFactory&) = delete;

    // Head of the list: the record constructed last.
    static const ImplementationFactory* First() noexcept;

    ImplementationID fID;
    CreateProc fCreate;
    DestroyProc fDestroy;
    SizeProc fSize;
    FifthProc fFifth;
    void* fSixth;
    void* fSeventh;
    const ImplementationFactory* fNext;
};
