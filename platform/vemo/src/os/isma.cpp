#include "vemo/mibu_isma.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "vemo/mibu_os.h"

namespace {

struct ContextFree {
    // Freeing the context wipes the key schedule it holds.
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

extern "C" int mibu_isma_cipher(const uint8_t *key, const uint8_t *in, uint8_t *out, size_t count) {
    if (!key || (count && (!in || !out)))
        return MIBU_BAD_ARGUMENT;
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return MIBU_ERROR;
    // In pieces that an int counts.
    constexpr size_t kPieceBlocks = INT_MAX / MIBU_ISMA_BLOCK_SIZE;
    while (count) {
        const size_t blocks = count < kPieceBlocks ? count : kPieceBlocks;
        int written = 0;
        if (EVP_EncryptUpdate(ctx.get(), out, &written, in, static_cast<int>(blocks * MIBU_ISMA_BLOCK_SIZE)) != 1 ||
            static_cast<size_t>(written) != blocks * MIBU_ISMA_BLOCK_SIZE)
            return MIBU_ERROR;
        in += written;
        out += written;
        count -= blocks;
    }
    return MIBU_OK;
}
