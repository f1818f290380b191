/*
 * Makes a fresh P-256 key pair for each default-constructed object, which holds it until
 * destruction, hands out the public half as PEM text and signs data with ECDSA over SHA-256. A
 * separate function gives a SHA-256 digest as lowercase hex and needs no key.
 */
#include "vemo_test/update_signing.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace vemo_test {

namespace {

EVP_PKEY *pkey(void *key) { return static_cast<EVP_PKEY *>(key); }

} // namespace

UpdateSigningKey::UpdateSigningKey() : key_(EVP_EC_gen("P-256")) {}

UpdateSigningKey::~UpdateSigningKey() { EVP_PKEY_free(pkey(key_)); }

std::string UpdateSigningKey::publicKeyPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), pkey(key_));
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The bytes belong to the BIO and carry no terminating zero, so they are copied by length
    // before it is freed.
    return std::string(data, static_cast<size_t>(size));
}

std::string UpdateSigningKey::sign(const std::string &data) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t size = 0;
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, pkey(key_));
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    // With no output buffer this only reports the largest possible signature size, 72 bytes for
    // P-256.
    EVP_DigestSign(context.get(), nullptr, &size, bytes, data.size());
    std::string signature(size, '\0');
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytes, data.size());
    // A DER signature varies in length, and the second call sets size to what it wrote: if that is
    // 70 of 72, the two spare zero bytes must go.
    signature.resize(size);
    return signature;
}

std::string sha256Hex(const std::string &bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        // High half first: 0xa7 gives "a7", and 32 bytes give 64 characters.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace vemo_test
