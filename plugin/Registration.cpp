// Load-time registration of the plug-in's two implementations.
//
// Each ImplementationFactory links itself at the head of the frame's record
// list when it is constructed, so the record filled last is the first the
// frame hands to the host: kZefstartShutImpl is filled first, kRubydataImpl
// second, and the list reads kRubydataImpl, kZefstartShutImpl. Both records
// stand in this one file because C++ fixes the order of load-time
// initialisation only within a translation unit.
#include "host/ImplementationFactory.h"
#include "plugin/ImplementationIDs.h"
#include "plugin/ZefstartShut.h"
#include "service/Rubydata.h"

namespace {

ImplementationFactory gZefstartShutFactory(kZefstartShutImpl, CreateZefstartShut, DestroyZefstartShut,
                                           ZefstartShutSize);
ImplementationFactory gRubydataFactory(kRubydataImpl, CreateRubydata, DestroyRubydata, RubydataSize,
                                       RubydataFifthOperation);

}  // namespace
