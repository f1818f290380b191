// The signing side of software updates for tests: a P-256 key made for the run, whose public
// half the updater is given and whose signatures the loopback server serves beside an update
// description (its ".sig").
#pragma once

#include <string>

namespace vemo_test {

class UpdateSigningKey {
public:
    UpdateSigningKey();
    ~UpdateSigningKey();
    UpdateSigningKey(const UpdateSigningKey &) = delete;
    UpdateSigningKey &operator=(const UpdateSigningKey &) = delete;

    std::string publicKeyPem() const;
    // ECDSA over SHA-256, DER-encoded.
    std::string sign(const std::string &data) const;

private:
    void *key_; // EVP_PKEY
};

// The SHA-256 of the bytes in lower-case hex, as a description names its package.
std::string sha256Hex(const std::string &bytes);

} // namespace vemo_test
