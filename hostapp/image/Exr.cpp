/*
 * Moves one channel of floats between a plain array and OpenEXR, encoding into a byte vector and
 * decoding from a file on disk. Both functions describe the array to the library as a frame buffer
 * slice, so pixels pass between the two without a buffer of our own in between. OpenEXR signals
 * failure by throwing, which both turn into false and a message.
 */
#include "Exr.h"
#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <cstring>
#include <exception>

namespace {
// An output stream into memory: OpenEXR seeks back to write the line
// offset table, so the buffer is written at a position, not appended to.
class MemoryStream : public Imf::OStream {
public:
    explicit MemoryStream(std::vector<uint8_t>& bytes) : Imf::OStream("memory"), bytes_(bytes) { bytes_.clear(); }
    void write(const char c[], int n) override {
        // Grows only when the write passes the end: with 100 bytes held, 16 bytes written at
        // position 8 replace bytes 8 to 23 and the size stays 100.
        if (pos_ + uint64_t(n) > bytes_.size()) bytes_.resize(pos_ + uint64_t(n));
        std::memcpy(bytes_.data() + pos_, c, size_t(n));
        pos_ += uint64_t(n);
    }
    uint64_t tellp() override { return pos_; }
    void seekp(uint64_t pos) override { pos_ = pos; }

private:
    std::vector<uint8_t>& bytes_;
    uint64_t pos_ = 0;
};
}  // namespace

bool EncodeExr(int width, int height, const float* values, const char* channel, std::vector<uint8_t>& bytes,
               std::string& error) {
    if (width <= 0 || height <= 0 || !values) {
        error = "cannot encode an empty OpenEXR picture";
        return false;
    }
    try {
        Imf::Header header(width, height);
        header.channels().insert(channel, Imf::Channel(Imf::FLOAT));
        // Declared before `file` so that it outlives it: the destructor of OutputFile still writes
        // the line offset table through this stream.
        MemoryStream out(bytes);
        Imf::OutputFile file(out, header);
        Imf::FrameBuffer frame;
        frame.insert(channel, Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(const_cast<float*>(values)),
                                         sizeof(float), sizeof(float) * size_t(width)));
        file.setFrameBuffer(frame);
        file.writePixels(height);
        return true;
    } catch (const std::exception& e) {
        error = std::string("cannot encode OpenEXR: ") + e.what();
        return false;
    }
}

bool ReadExr(const std::string& path, int& width, int& height, std::vector<float>& values, std::string& error) {
    try {
        Imf::InputFile file(path.c_str());
        const Imath::Box2i window = file.header().dataWindow();
        const Imf::ChannelList& channels = file.header().channels();
        auto first = channels.begin();
        if (first == channels.end() || first.channel().type != Imf::FLOAT || ++channels.begin() != channels.end()) {
            error = path + ": not an OpenEXR picture of one float channel";
            return false;
        }
        // The data window includes both its corners, so x from 10 to 19 is 10 pixels.
        width = window.max.x - window.min.x + 1;
        height = window.max.y - window.min.y + 1;
        values.assign(size_t(width) * size_t(height), 0.0f);
        Imf::FrameBuffer frame;
        // OpenEXR addresses pixels by their data window coordinates, so the base is moved back
        // until the window's corner lands on values[0]. With the corner at (2, 1) and a width of 4
        // the shift is 2 + 1 * 4 = 6 floats.
        char* origin = reinterpret_cast<char*>(values.data()) -
                       (ptrdiff_t(window.min.x) + ptrdiff_t(window.min.y) * width) * ptrdiff_t(sizeof(float));
        frame.insert(first.name(), Imf::Slice(Imf::FLOAT, origin, sizeof(float), sizeof(float) * size_t(width)));
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
        return true;
    } catch (const std::exception& e) {
        error = path + ": cannot read OpenEXR: " + e.what();
        return false;
    }
}
