/*
 * Encrypts and decrypts byte arrays in place with Blowfish through libgcrypt, using a chaining
 * scheme built in this file rather than a library mode. Each call opens a cipher on the key,
 * starts the chain from the encryption of a block filled with 0xFF, and chains full 8-byte blocks
 * as in CBC. A final part shorter than a block is XORed with the encrypted last chain value, so
 * the output length equals the input length. WipedBlocks holds the chain and the scratch block and
 * zeroes them on every exit. Decryption repeats encryption's steps in reverse, with the same start
 * and the same tail step.
 */
#include "util/LibEncryption.h"

#include "util/Errors.h"

#include <cstring>
#include <gcrypt.h>
#include <sodium.h>

namespace {

constexpr qsizetype BlockSize = 8;
using Block = std::array<std::uint8_t, BlockSize>;

void initialiseGcrypt()
{
    // Once per process, and only when no other part of the process has done it already.
    static const bool initialised = [] {
        // When another part of the process has already finished initialisation, its settings are
        // kept and this block does nothing.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            if (!gcry_check_version(GCRYPT_VERSION))
                throw EPlomoError(
                    QStringLiteral("libgcrypt is older than the version the program was built with"));
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
        return true;
    }();
    (void)initialised;
}

void check(gcry_error_t err, const char* what)
{
    if (err)
        throw EPlomoError(QStringLiteral("Blowfish %1 failed: %2")
                              .arg(QLatin1String(what), QString::fromUtf8(gcry_strerror(err))));
}

// One Blowfish key schedule used block by block (ECB on single blocks); the chaining is ours.
class BlowfishBlockCipher
{
public:
    explicit BlowfishBlockCipher(const BlowfishKey& key)
    {
        initialiseGcrypt();
        // A throwing constructor does not run the destructor, so a failed key setup closes the
        // handle itself before check throws.
        check(gcry_cipher_open(&m_handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, GCRY_CIPHER_SECURE),
              "open");
        const gcry_error_t err = gcry_cipher_setkey(m_handle, key.data(), key.size());
        if (err) {
            gcry_cipher_close(m_handle);
            check(err, "key setup");
        }
    }
    ~BlowfishBlockCipher() { gcry_cipher_close(m_handle); }
    BlowfishBlockCipher(const BlowfishBlockCipher&) = delete;
    BlowfishBlockCipher& operator=(const BlowfishBlockCipher&) = delete;

    void encrypt(Block& block)
    {
        check(gcry_cipher_encrypt(m_handle, block.data(), block.size(), nullptr, 0), "encryption");
    }
    void decrypt(Block& block)
    {
        check(gcry_cipher_decrypt(m_handle, block.data(), block.size(), nullptr, 0), "decryption");
    }

private:
    gcry_cipher_hd_t m_handle = nullptr;
};

// Clears the chaining state on every way out, exceptions included.
struct WipedBlocks
{
    Block chain{};
    Block work{};
    ~WipedBlocks()
    {
        sodium_memzero(chain.data(), chain.size());
        sodium_memzero(work.data(), work.size());
    }
};

void loadBlock(Block& block, const char* bytes)
{
    std::memcpy(block.data(), bytes, BlockSize);
}

// A final part shorter than a block is XORed with the encryption of the last chaining value, in
// both directions, so that no padding is needed.
void xorTail(BlowfishBlockCipher& cipher, WipedBlocks& state, char* tail, qsizetype length)
{
    // Example: a 13-byte text chains one full block, then XORs its last 5 bytes with the first 5
    // bytes of E(chain). Chain is the last ciphertext block in both directions, and XOR undoes
    // itself, so decryption runs this same step.
    state.work = state.chain;
    cipher.encrypt(state.work);
    for (qsizetype i = 0; i < length; ++i)
        tail[i] = static_cast<char>(static_cast<std::uint8_t>(tail[i]) ^ state.work[i]);
}

void startChain(BlowfishBlockCipher& cipher, WipedBlocks& state)
{
    // Both directions start from the same value, so the first block of each call is chained
    // against the same known value.
    state.chain.fill(0xFF);
    cipher.encrypt(state.chain);
}

} // namespace

void BlowfishEncryptText(const BlowfishKey& key, QByteArray& text)
{
    if (text.isEmpty())
        return;
    BlowfishBlockCipher cipher(key);
    WipedBlocks state;
    startChain(cipher, state);
    char* data = text.data();
    // Rounds down to whole blocks: 13 bytes give 8, and 5 bytes give 0, which leaves everything to
    // xorTail.
    const qsizetype full = text.size() / BlockSize * BlockSize;
    for (qsizetype off = 0; off < full; off += BlockSize) {
        loadBlock(state.work, data + off);
        for (qsizetype i = 0; i < BlockSize; ++i)
            state.work[i] ^= state.chain[i];
        cipher.encrypt(state.work);
        std::memcpy(data + off, state.work.data(), BlockSize);
        // The next block is chained against the ciphertext just written back into the text.
        state.chain = state.work;
    }
    xorTail(cipher, state, data + full, text.size() - full);
}

void BlowfishDecryptText(const BlowfishKey& key, QByteArray& text)
{
    if (text.isEmpty())
        return;
    BlowfishBlockCipher cipher(key);
    WipedBlocks state;
    startChain(cipher, state);
    char* data = text.data();
    const qsizetype full = text.size() / BlockSize * BlockSize;
    // Kept apart from state.work because the text at data + off is overwritten with plaintext, yet
    // the next block must chain against this ciphertext.
    Block cipherBlock{};
    for (qsizetype off = 0; off < full; off += BlockSize) {
        loadBlock(cipherBlock, data + off);
        state.work = cipherBlock;
        cipher.decrypt(state.work);
        for (qsizetype i = 0; i < BlockSize; ++i)
            state.work[i] ^= state.chain[i];
        std::memcpy(data + off, state.work.data(), BlockSize);
        // Matches encryption, whose chain is always the ciphertext block.
        state.chain = cipherBlock;
    }
    sodium_memzero(cipherBlock.data(), cipherBlock.size());
    xorTail(cipher, state, data + full, text.size() - full);
}
