#include "por/PorPlugInRefusal.h"

#include "platform/mfc/Cp932.h"

#include <new>
#include <stdexcept>

std::string PorPlugInRefusal::OfCurrentException() {
    try {
        throw;
    } catch (const std::length_error&) {
        // A record or block beyond the sizes the program's offsets take.
        return Cp932::FromUtf8("図面が大きすぎて保持できないため読み込めません。");
    } catch (const std::bad_alloc&) {
        return Cp932::FromUtf8("メモリが足りないため読み込めません。");
    } catch (...) {
        return Cp932::FromUtf8("変換中に思いがけない誤りが起きたため読み込めません。");
    }
}
