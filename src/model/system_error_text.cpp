/*
 * Turns errno values into short Chinese phrases. They carry no closing full stop, so a caller can
 * set them inside its own sentence, as describe in save_file.cpp does.
 */
#include "model/system_error_text.h"

#include <cerrno>

namespace zorvex {

std::string SystemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "文件或文件夹不存在";
    case ENOTDIR:
        return "路径中有一段不是文件夹";
    case EACCES:
    case EPERM:
        return "没有权限";
    case ENOSPC:
        return "磁盘已满";
    case EDQUOT:
        return "超出了磁盘配额";
    case EROFS:
        return "磁盘是只读的";
    case EISDIR:
        return "这是一个文件夹，不是文件";
    case ENAMETOOLONG:
        return "文件名太长";
    case EEXIST:
        return "文件已存在";
    case EBUSY:
    case ETXTBSY:
        return "文件正被占用";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    case EIO:
        return "磁盘读写出错";
    case EFBIG:
        return "文件太大";
    case ENOMEM:
        return "内存不足";
    default:
        // The number stays in the text; 0, used when no reason is known, also ends here.
        return "系统错误（代码 " + std::to_string(errorNumber) + "）";
    }
}

} // namespace zorvex
