/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result as hexadecimal text.
 */
#include "engine/net/Digest.hpp"

#include <openssl/evp.h>

namespace Engine {
namespace {

std::string DigestHex(const EVP_MD* md, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty result tells the caller that hashing failed.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, md, nullptr) != 1) return {};
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0xA7 gives 'a' (0xA7 >> 4 is 10), then '7'.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return DigestHex(EVP_md5(), bytes); }

std::string Sha256Hex(std::string_view bytes) { return DigestHex(EVP_sha256(), bytes); }

}  // namespace Engine
