/*
 * Keeps the process-wide session and the registrar inside it, which collects registration records
 * under a mutex in the order they arrive. The loader reads, forgets and trims records through the
 * host functions at the end, and each of them reaches the one function-local static session. The
 * registrar's count only tracks references handed out and never deletes anything, so a reference
 * the plug-in did not release shows in OutstandingRegistrarReferences.
 */
#include "host/Session.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

class Registrar final : public IFactoryRegistrar {
public:
    // Answers both the registrar ID and the root ID with itself, and counts each answer as a
    // reference the caller must release.
    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        if (interfaceID != kFactoryRegistrarIID && interfaceID != kIPMUnknownIID) return nullptr;
        AddRef();
        return this;
    }
    void AddRef() override { fReferences.fetch_add(1, std::memory_order_relaxed); }
    // The registrar is a member of the static session, so the last release must not free it; the
    // count only falls.
    void Release() override { fReferences.fetch_sub(1, std::memory_order_relaxed); }

    void RegisterFactory(PluginID pluginID, ImplementationID id, CreateProc create, DestroyProc destroy,
                         SizeProc size, FifthProc fifth, void* sixth, void* seventh) override {
        std::lock_guard<std::mutex> lock(fMutex);
        fRecords.push_back({pluginID, id, create, destroy, size, fifth, sixth, seventh});
    }

    std::vector<host::FactoryRecord> Records() {
        std::lock_guard<std::mutex> lock(fMutex);
        // A copy taken under the lock, so the caller can walk it while others register.
        return fRecords;
    }
    void Forget(PluginID pluginID) {
        std::lock_guard<std::mutex> lock(fMutex);
        std::erase_if(fRecords, [pluginID](const host::FactoryRecord& r) { return r.pluginID == pluginID; });
    }
    void ForgetAfter(std::size_t kept) {
        std::lock_guard<std::mutex> lock(fMutex);
        // A kept count at or past the size removes nothing; with 5 records and kept 3, the last
        // two go.
        if (kept >= fRecords.size()) return;
        fRecords.erase(fRecords.begin() + static_cast<std::ptrdiff_t>(kept), fRecords.end());
    }
    int Outstanding() const { return fReferences.load(std::memory_order_relaxed); }

private:
    std::mutex fMutex;
    std::vector<host::FactoryRecord> fRecords;
    std::atomic<int> fReferences{0};
};

// The session lives as long as the process and hands out the registrar.
class Session final : public IPMUnknown {
public:
    IPMUnknown* QueryInterface(PMIID interfaceID) override {
        // The registrar's query adds the reference the caller must release; the session's own
        // answer adds none, since its AddRef and Release do nothing.
        if (interfaceID == kFactoryRegistrarIID) return fRegistrar.QueryInterface(interfaceID);
        return interfaceID == kIPMUnknownIID ? this : nullptr;
    }
    void AddRef() override {}
    void Release() override {}
    Registrar fRegistrar;
};

Session& TheSession() {
    // Built on first use, so it is ready even for a call made during load-time initialisation.
    static Session session;
    return session;
}

}  // namespace

IPMUnknown* GetExecutionContextSession() { return &TheSession(); }

namespace host {

std::vector<FactoryRecord> RegisteredFactories() { return TheSession().fRegistrar.Records(); }
void ForgetFactories(PluginID pluginID) { TheSession().fRegistrar.Forget(pluginID); }
void ForgetFactoriesAfter(std::size_t kept) { TheSession().fRegistrar.ForgetAfter(kept); }
int OutstandingRegistrarReferences() { return TheSession().fRegistrar.Outstanding(); }

}  // namespace host
