#include "host/ImplementationFactory.h"

namespace {
// Constant-initialised, so it is null before any record's constructor runs,
// whatever the order of the load-time initialisers.
const ImplementationFactory* gFirst = nullptr;
}  // namespace

ImplementationFactory::ImplementationFactory(ImplementationID id, CreateProc create, DestroyProc destroy,
                                             SizeProc size, FifthProc fifth) noexcept
    : fID(id), fCreate(create), fDestroy(destroy), fSize(size), fFifth(fifth), fSixth(nullptr),
      fSeventh(nullptr), fNext(gFirst) {
    gFirst = this;
}

const ImplementationFactory* ImplementationFactory::First() noexcept { return gFirst; }
