#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

using BlowfishKey = std::array<std::uint8_t, 16>;

// Blowfish (128-bit key) in cipher-block chaining; the length of the text is kept (no padding).
void BlowfishEncryptText(const BlowfishKey& key, QByteArray& text);
void BlowfishDecryptText(const BlowfishKey& key, QByteArray& text);
