#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes of an OpenEXR file holding one channel of 32-bit floats,
// `width` x `height` values row by row from the top, under the channel name
// given (such as "Z" for depth). False with a message on failure.
bool EncodeExr(int width, int height, const float* values, const char* channel, std::vector<uint8_t>& bytes,
               std::string& error);

// Reads such a file back: its size and the values of its one float
// channel. False with a message naming the file on failure.
bool ReadExr(const std::string& path, int& width, int& height, std::vector<float>& values, std::string& error);
