/*
 * Turns JPEG bytes into a 32-bit bitmap through a chain of imaging objects: a stream over the
 * bytes, a decoder, its first frame and a converter whose pixels are copied into a DIB section.
 * Each step runs only if the one before it succeeded, and a failure anywhere gives null. The
 * caller owns the returned bitmap and deletes it.
 */
#include "JpegDecoder.h"

#include <wincodec.h>

namespace {
// Releases a COM interface when it goes out of scope.
template <typename T>
struct Com {
    T *p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    // Overwrites the pointer without releasing it, so it is for an empty holder only.
    T **put() { return &p; }
    T *operator->() const { return p; }
};
}  // namespace

HBITMAP decodeJpeg(const void *data, std::size_t size)
{
    // The stream takes its length as a DWORD, so the size is bounded before the cast.
    if (!data || size == 0 || size > 0x7FFFFFFF)
        return nullptr;
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = nullptr;
    {
        // The inner block releases these interfaces, the last declared first, before
        // CoUninitialize can unload the code behind them.
        Com<IWICImagingFactory> factory;
        Com<IWICStream> stream;
        Com<IWICBitmapDecoder> decoder;
        Com<IWICBitmapFrameDecode> frame;
        Com<IWICFormatConverter> converter;
        GUID format{};
        UINT width = 0, height = 0;
        void *bits = nullptr;
        // The stream reads the caller's memory in place, so `data` must stay valid until the
        // pixels are copied. The container check turns away the other formats the system could
        // decode.
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_PPV_ARGS(factory.put())))
            && SUCCEEDED(factory->CreateStream(stream.put()))
            && SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE *>(const_cast<void *>(data)),
                                                      static_cast<DWORD>(size)))
            && SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                          decoder.put()))
            && SUCCEEDED(decoder->GetContainerFormat(&format)) && format == GUID_ContainerFormatJpeg
            && SUCCEEDED(decoder->GetFrame(0, frame.put())) && SUCCEEDED(frame->GetSize(&width, &height))
            && width > 0 && height > 0 && width <= MaxJpegSide && height <= MaxJpegSide
            && SUCCEEDED(factory->CreateFormatConverter(converter.put()))
            && SUCCEEDED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                               nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = static_cast<LONG>(width);
            info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            // Four bytes a pixel keep each row aligned as a DIB needs. The largest picture takes
            // 8192 * 4 * 8192 = 268435456 bytes, which fits a UINT.
            const UINT stride = width * 4;
            if (bitmap && FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE *>(bits)))) {
                DeleteObject(bitmap);
                bitmap = nullptr;
            }
        }
    }
    // S_FALSE, for a thread already initialised, also counts as success and needs its matching
    // call; a failed initialisation must not be balanced.
    if (SUCCEEDED(init))
        CoUninitialize();
    return bitmap;
}
