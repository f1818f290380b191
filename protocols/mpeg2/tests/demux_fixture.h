// A demultiplexer set up for a test: it records what its callbacks receive, and is in sync.
#pragma once

#include "ts_bytes.h"

#include <mpeg2/mibu_mpeg2.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ts_bytes {

struct Filter {
    uint8_t value[16] = {};
    uint8_t mask[16] = {};
    uint8_t mode[16] = {};

    static Filter table(uint8_t table_id) {
        Filter f;
        f.value[0] = table_id;
        f.mask[0] = 0xFF;
        return f;
    }
};

struct DeliveredSection {
    uint32_t source;
    uint16_t pid;
    Bytes bytes;
    void *client;
};

struct DeliveredPacket {
    uint16_t pid;
    Bytes bytes;
    void *value;
};

class DemuxTest : public ::testing::Test {
protected:
    static inline std::vector<DeliveredSection> sections;
    static inline std::vector<DeliveredPacket> packets;
    static inline int client_a = 0;
    static inline int client_b = 0;
    // Runs inside the section callback, after the section was recorded.
    static inline std::function<void(const DeliveredSection &)> on_delivery;

    void SetUp() override { start_in_sync(); }

    // The demultiplexer as after init: out of sync, nothing recorded.
    static void restart() {
        sections.clear();
        packets.clear();
        on_delivery = nullptr;
        mibu_mpeg2_ts_init(on_section, on_pes);
    }
    // As after init, then in sync: the null packets that find the sync are not recorded.
    static void start_in_sync() {
        restart();
        feed(null_packets(5));
    }
    static void sync_source(uint32_t source) { feed(null_packets(5), source); }

    static void on_section(uint32_t source, uint16_t pid, const uint8_t *section, uint32_t length,
                           void *client) {
        sections.push_back({source, pid, Bytes(section, section + length), client});
        if (on_delivery)
            on_delivery(sections.back());
    }
    static void on_pes(uint32_t, uint16_t pid, const uint8_t *packet, uint32_t length,
                       void *value) {
        packets.push_back({pid, Bytes(packet, packet + length), value});
    }

    // Each buffer is its own exact-size heap block, so that a read past it is caught.
    static void feed(const Bytes &bytes, uint32_t source = 0) {
        auto copy = std::make_unique<uint8_t[]>(bytes.size() + (bytes.empty() ? 1 : 0));
        if (!bytes.empty())
            std::memcpy(copy.get(), bytes.data(), bytes.size());
        ASSERT_EQ(mibu_mpeg2_ts_handle_buffer(source, copy.get(), uint32_t(bytes.size())), 0);
    }
    static void feed_in_chunks(const Bytes &bytes, size_t chunk) {
        for (size_t at = 0; at < bytes.size(); at += chunk)
            feed(Bytes(bytes.begin() + at, bytes.begin() + std::min(bytes.size(), at + chunk)));
    }
    // Feeds `bytes` in buffers that end at the given offsets (ascending) and at the end.
    static void feed_cut_at(const Bytes &bytes, const std::vector<size_t> &cuts) {
        size_t from = 0;
        for (size_t to : cuts) {
            feed(Bytes(bytes.begin() + from, bytes.begin() + to));
            from = to;
        }
        feed(Bytes(bytes.begin() + from, bytes.end()));
    }

    static int add(uint16_t pid, const Filter &f, int32_t count = -1, void *client = &client_a,
                   uint32_t source = 0) {
        return mibu_mpeg2_ts_add_section_filter(source, pid, f.value, f.mask, f.mode, count,
                                                client);
    }
    static int remove(uint16_t pid, const Filter &f, uint32_t source = 0) {
        return mibu_mpeg2_ts_remove_section_filter(source, pid, f.value, f.mask, f.mode);
    }

    static std::vector<Bytes> delivered() {
        std::vector<Bytes> out;
        for (const DeliveredSection &s : sections)
            out.push_back(s.bytes);
        return out;
    }
    static std::vector<Bytes> delivered_packets() {
        std::vector<Bytes> out;
        for (const DeliveredPacket &p : packets)
            out.push_back(p.bytes);
        return out;
    }
};

} // namespace ts_bytes
