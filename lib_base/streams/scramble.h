// Two reversible ways to make bytes unreadable at a glance. Neither is encryption.

#pragma once

// XORs `data` with `key`, over and over; doing it again restores the data. One byte is passed over
// after each run of the key, and stored archives depend on that.
void xorBuffer(const char* key, int keyLength, int /*unused*/, char* data, int dataLength);

enum class ShuffleMode { Shuffle = 0, Restore = 1 };

// Reorders the bytes in a way that depends on nothing but their number.
void ShuffleBuffer(char* buffer, int length, ShuffleMode mode);
