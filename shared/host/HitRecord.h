#pragma once
#include "WinTypes.h"
#include <deque>
#include <memory>

class INode;
class ModContext;

// Extra data an object attaches to a hit (deleted with the hit).
class HOST_API HitData {
public:
    virtual ~HitData() = default;
};

// One hit logged by a HitTest: the node, how far (smaller is nearer) and the
// object's own information (a sub-object index, ...). Records of one hit
// test are linked in the order they were logged.
class HitRecord {
public:
    HitRecord(INode* node, ModContext* mc, DWORD dist, ULONG info, HitData* data)
        : nodeRef(node), modContext(mc), distance(dist), hitInfo(info), hitData(data) {}
    INode* nodeRef;
    ModContext* modContext;
    DWORD distance;
    ULONG hitInfo;
    HitData* hitData;
    HitRecord* Next() { return next_; }

private:
    friend class HitLog;
    HitRecord* next_ = nullptr;
    std::unique_ptr<HitData> owned_;
};

// The hits of one hit test, in the order they were logged.
class HitLog {
public:
    HitLog() = default;
    HitLog(const HitLog&) = delete;
    HitLog& operator=(const HitLog&) = delete;

    void LogHit(INode* node, ModContext* mc, DWORD dist, ULONG info, HitData* data = nullptr) {
        HitRecord& r = hits_.emplace_back(node, mc, dist, info, data);
        r.owned_.reset(data);
        if (hits_.size() > 1) hits_[hits_.size() - 2].next_ = &r;
    }
    void ClearHitList() { hits_.clear(); }
    HitRecord* First() { return hits_.empty() ? nullptr : &hits_.front(); }
    int Count() const { return int(hits_.size()); }
    // The nearest hit; the first logged among equally near ones.
    HitRecord* ClosestHit() {
        HitRecord* best = nullptr;
        for (HitRecord& r : hits_)
            if (!best || r.distance < best->distance) best = &r;
        return best;
    }

private:
    std::deque<HitRecord> hits_;  // a deque keeps the records in place as it grows
};
