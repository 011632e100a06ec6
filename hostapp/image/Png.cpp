/*
 * Reads and writes RGBA8 pictures through libpng's simplified API, where a png_image carries the
 * size, the format and the error text. Reading goes in two steps, header first and pixels second,
 * and the picture limit is applied between them. Writing goes either straight to a file or into a
 * byte vector.
 */
#include "Image.h"
#include "PictureLimit.h"
#include <new>
#include <png.h>

bool ReadPng(const std::string& path, Image& out, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = path + ": cannot read PNG: " + img.message;
        return false;
    }
    // The header is parsed but no pixel is decoded yet. Leaving before png_image_finish_read means
    // the read state has to be freed here.
    if (!PictureFits(path, img.width, img.height, error)) {
        png_image_free(&img);
        return false;
    }
    // Set after the header is read, since that step fills in the file's own format; libpng then
    // converts the pixels to this one.
    img.format = PNG_FORMAT_RGBA;
    Image result;
    try {
        result = Image(int(img.width), int(img.height));
    } catch (const std::bad_alloc&) {
        error = path + ": not enough memory for a picture of " + std::to_string(img.width) + "x" +
                std::to_string(img.height) + " pixels";
        png_image_free(&img);
        return false;
    }
    // A row stride of 0 means rows packed without padding, which is how Image lays out its pixels.
    if (!png_image_finish_read(&img, nullptr, result.rgba.data(), 0, nullptr)) {
        error = path + ": cannot read PNG: " + img.message;
        png_image_free(&img);
        return false;
    }
    // Handed over only after a complete decode, so every failure above leaves the caller's picture
    // as it was.
    out = std::move(result);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    if (image.empty()) {
        error = path + ": cannot write an empty picture";
        return false;
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = path + ": cannot write PNG: " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

bool EncodePng(const Image& image, std::vector<uint8_t>& bytes, std::string& error) {
    if (image.empty()) {
        error = "cannot encode an empty picture";
        return false;
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Asked once for the size, then written into a buffer of that size.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to encode a PNG of " + std::to_string(size) + " bytes";
        return false;
    }
    if (!png_image_write_to_memory(&img, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("cannot encode PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    // The second call stores the number of bytes it really wrote in `size`, so the vector is cut
    // to match.
    bytes.resize(size);
    return true;
}
