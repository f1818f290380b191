// A broadcast channel. The broadcast plug-in derives its services from this class and answers
// getPrograms(bool); the window look-up getPrograms(from, to) works on that answer.
#pragma once

#include <atomic>
#include <vector>

#include "morvane/AvContent.h"
#include "vemo/vemo_export.h"

class Program;

class VEMO_EXPORT Service : public AvContent {
public:
    Service(unsigned int id, Plugin *plugin);

    // With true every programme of the service, ascending by start time; with false the
    // programmes the plug-in considers current. The body here only logs that a subclass called
    // it and answers nothing.
    virtual std::vector<Program *> getPrograms(bool all) = 0;
    virtual int getQuality();
    virtual unsigned int getChannelNumber();
    virtual int getOriginalNetwork();
    virtual Program *getCurrentProgram();
    // The programmes starting within [from, to], provided one starts within [from, to); empty
    // while the owning plug-in is not ready. Times are seconds since 1970.
    virtual std::vector<Program *> getPrograms(int from, int to);

    std::string getName() override;
    StreamType getStreamType() override;
    bool isProtected() override;

    // A subclass that reads the quality lazily keeps it here too, so that this setter reaches it.
    void setQuality(unsigned int quality) { quality_ = quality; }
    // Same content id and same plug-in id.
    bool equals(Service *other);
    bool operator<(const Service &other) const { return id_ < other.id_; }
    bool operator==(const Service &other) const { return id_ == other.id_; }
    bool operator!=(const Service &other) const { return id_ != other.id_; }

private:
    std::atomic<unsigned int> quality_{0};
};
