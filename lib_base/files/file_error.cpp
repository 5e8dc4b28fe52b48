// The codes below 691 follow the errors of Windows. A Linux error that has a close relative among
// them takes its code; the others have a block of their own, in the order of their errno values.

#include "lib_base/files/file_error.h"

#include "lib_base/log.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

constexpr int kFirstWindowsCode = 9;
constexpr int kFirstUnixCode = 691;

constexpr const char* kUnexpected = "Unexpected error code";
constexpr const char* kWindowsOnly = "Win : An error that does not occur on this system.";

struct Relative {
    int err;
    FileError code;
};

constexpr Relative kRelatives[] = {
    {-1, FileError::Undefined},
    {0, FileError::None},
    {ENOENT, FileError::NotFound},
    {ENXIO, FileError::NoSuchDevice},
    {EBADF, FileError::BadDescriptor},
    {ENOMEM, FileError::OutOfMemory},
    {EACCES, FileError::AccessDenied},
    {EFAULT, FileError::BadAddress},
    {EEXIST, FileError::AlreadyExists},
    {ENOTDIR, FileError::NotADirectory},
    {EISDIR, FileError::IsDirectory},
    {EINVAL, FileError::InvalidArgument},
    {EROFS, FileError::ReadOnlyFileSystem},
    {ENAMETOOLONG, FileError::NameTooLong},
    {ENOTEMPTY, FileError::DirectoryNotEmpty},
    {ELOOP, FileError::TooManyLinks},
};

struct NumberedText {
    int number;
    const char* text;
};

// By code: everything outside the Unix block that has a text of its own.
constexpr NumberedText kTexts[] = {
    {-1, "Operation failed or undefined error"},
    {0, "Operation sucess"},
    {2, "Unix : File/directory not found"},
    {4, "Unix : filedes is bad."},
    {5, "Unix : Too many symbolic links encountered while traversing the path."},
    {6, "Unix : Bad address."},
    {7, "Unix : Out of memory (i.e. kernel memory)."},
    {8,
     "Unix : O_NONBLOCK | O_WRONLY is set, the named file is a FIFO and no process has the file "
     "open for reading. Or, the file is a device special file and no corresponding device exists."},
    {9, "Win : The endpoint mapper database could not be created."},
    {10, "Win : The operation cannot be performed."},
    {11, "Win : The entry is invalid."},
    {12, "Win : There are no more endpoints available from the endpoint mapper."},
    {13, "Access is denied."},
    {14, "Win : The referenced account is currently disabled and cannot be logged on to."},
    {52, "Win: The specified path name is invalid.\nLinux: Pathname refers to a directory and the "
         "access requested involved writing."},
    {86, "Win : The configuration registry key cannot be written."},
    {118, "The directory is not empty."},
    {121, "The directory name is invalid."},
    {159, "The file exists."},
    {160, "The volume for a file was externally altered and the opened file is no longer valid."},
    {161, "The system cannot find the file specified."},
    {163, "The file name or extension is too long."},
    {690, "Win : Incompatible version of the RPC stub."},
    {815, "Win : The indicated device requires reinitialization due to hardware errors."},
    {816, "Win : The device has indicated that cleaning is required before further operations are "
          "attempted."},
    {817, "Win : The device has indicated that its door is open."},
    {818, "Win : The device is not connected."},
    {819, "Win : The requested operation could not be completed due to a file system limitation."},
};

// By errno value: the code of a row is kFirstUnixCode plus its index.
constexpr NumberedText kUnixBlock[] = {
    {EPERM, "Unix : Operation not permitted."},
    {ENOENT, kUnexpected},
    {ESRCH, "Unix : No process matches the specified process ID."},
    {EINTR, "Unix : Operation was interrupted by a system call."},
    {EIO, "Unix : I/O error."},
    {E2BIG, "Unix : Argument list too long."},
    {ENOEXEC, "Unix : Invalid executable file format."},
    {ECHILD, "Unix : There are no child processes."},
    {EAGAIN, "Unix : Resource temporarily unavailable."},
    {EACCES,
     "Unix : Permission denied, the file permissions do not allow the attempted operation."},
    {ENOTBLK, "Unix : Block device required."},
    {EBUSY, "Unix : Requested device or resource is busy."},
    {EEXIST, "Unix : File exists, an existing file was specified in a context where it only makes "
             "sense to specify a new file."},
    {EXDEV, "Unix : Invalid cross-device link."},
    {ENODEV, "Unix : The wrong type of device was given to a function that expects a particular "
             "sort of device."},
    {ENOTDIR, "Unix : A file that isn't a directory was specified when a directory is required."},
    {EISDIR, kUnexpected},
    {EINVAL, "Unix : Invalid argument."},
    {ENFILE, "Unix : There are too many distinct file openings in the entire system."},
    {EMFILE, "Unix : The current process has too many files open and can't open anymore"},
    {ENOTTY, "Unix : Inappropriate I/O control operation."},
    {ETXTBSY, "Unix : Text file busy."},
    {EFBIG, "Unix : File is to large to this system."},
    {ENOSPC, "Unix : No space left on device."},
    {ESPIPE, "Unix : Invalid seek operation."},
    {EROFS, "Unix : Read-only file system."},
    {EMLINK, "Unix : Too many links; the link count of a single file would become too large."},
    {EPIPE, "Unix : Broken pipe, there is no process reading from the other end of a pipe."},
    {EDOM, "Unix : Numerical argument out of domain."},
    {ERANGE, "Unix : Numerical result out of range."},
    {EDEADLK,
     "Deadlock avoided, allocating a system resource would have resulted in a deadlock situation."},
    {ENAMETOOLONG, "Unix : File name too long."},
    {ENOLCK, "Unix : No file lock available."},
    {ENOSYS, "Unix : Function not supported in this implementation."},
    {ENOTEMPTY, "Unix : Directory not empty, where an empty directory was expected."},
    {ENOMSG, "Unix : No message of desired type."},
    {EIDRM, "Unix : Identifier removed."},
    {ECHRNG, "Unix : Channel number out of range."},
    {EL2NSYNC, "Unix : Level 2 not synchronized."},
    {EL3HLT, "Unix : Level 3 halted."},
    {EL3RST, "Unix : Level 3 reset."},
    {ELNRNG, "Unix : Link number out of range."},
    {EUNATCH, "Unix : Protocol driver not attached."},
    {ENOCSI, "Unix : No CSI structure available."},
    {EL2HLT, "Unix : Level 2 halted."},
    {EBADE, "Unix : Invalid exchange."},
    {EBADR, "Unix : Invalid request descriptor"},
    {EXFULL, "Unix : Exchange full."},
    {ENOANO, "Unix : No anode."},
    {EBADRQC, "Unix : Invalid request code."},
    {EBADSLT, "Unix : Invalid slot."},
    {EBFONT, "Unix : Bad font file format."},
    {ENOSTR, "Unix : Device not a stream."},
    {ENODATA, "Unix : No data available."},
    {ETIME, "Unix : Timer expired."},
    {ENOSR, "Unix : Out of streams resources"},
    {ENONET, "Unix : Machine is not on the network."},
    {ENOPKG, "Unix : Package not installed."},
    {EREMOTE, "Unix : Object is remote."},
    {ENOLINK, "Unix : Link has been severed."},
    {EADV, "Unix : Advertise error."},
    {ESRMNT, "Unix : Srmount error."},
    {ECOMM, "Unix : Communication error on send"},
    {EPROTO, "Unix : Protocol error."},
    {EMULTIHOP, "Unix : Multihop attempted."},
    {EDOTDOT, "Unix : RFS specific error."},
    {EBADMSG, "Unix : Bad message."},
    {EOVERFLOW, "Unix : Value too large for defined data type."},
    {ENOTUNIQ, "Unix : Name not unique on network."},
    {EBADFD, "Unix : File descriptor in bad state."},
    {EREMCHG, "Unix : Remote address changed."},
    {ELIBACC, "Unix : Can not access a needed shared library."},
    {ELIBBAD, "Unix : Accessing a corrupted shared library."},
    {ELIBSCN, "Unix : .lib section in a.out corrupted"},
    {ELIBMAX, "Unix : Attempting to link in too many shared libraries"},
    {ELIBEXEC, "Unix : Cannot exec a shared library directly"},
    {EILSEQ, "Unix : Invalid or incomplete multibyte or wide character"},
    {ERESTART, "Unix : Interrupted system call should be restarted."},
    {ESTRPIPE, "Unix : Streams pipe error."},
    {EUSERS, "Unix : The file quota system is confused because there are too many users."},
    {ENOTSOCK, "Unix :  A file that isn't a socket was specified when a socket is required."},
    {EDESTADDRREQ, "Unix : No default destination address was set for the socket."},
    {EMSGSIZE,
     "Unix : The size of a message sent on a socket was larger than the supported maximum size."},
    {EPROTOTYPE, "Unix : The socket type does not support the requested communications protocol."},
    {ENOPROTOOPT, "Unix : You specified a socket option that doesn't make sense for the particular "
                  "protocol being used by the socket"},
    {EPROTONOSUPPORT,
     "Unix : The socket domain does not support the requested communications protocol."},
    {ESOCKTNOSUPPORT, "Unix : The socket type is not supported."},
    {EOPNOTSUPP, "Unix : The operation you requested is not supported."},
    {EPFNOSUPPORT,
     "Unix : The socket communications protocol family you requested is not supported."},
    {EAFNOSUPPORT, "Unix : The address family specified for a socket is not supported."},
    {EADDRINUSE, "Unix : The requested socket address is already in use."},
    {EADDRNOTAVAIL, "Unix : The requested socket address is not available."},
    {ENETDOWN, "Unix : A socket operation failed because the network was down."},
    {ENETUNREACH, "Unix : A socket operation failed because the subnet containing the remote host "
                  "was unreachable"},
    {ENETRESET, "Unix : A network connection was reset because the remote host crashed."},
    {ECONNABORTED, "Unix : A network connection was aborted locally."},
    {ECONNRESET, "Unix : Connection reset by peer."},
    {ENOBUFS, "Unix : The kernel's buffers for I/O operations are all in use."},
    {EISCONN, "Unix : You tried to connect a socket that is already connected."},
    {ENOTCONN,
     "Unix : Transport endpoint is not connected, the socket is not connected to anything."},
    {ESHUTDOWN, "Unix : The socket has already been shut down."},
    {ETOOMANYREFS, "Unix : Too many references: cannot splice."},
    {ETIMEDOUT, "Unix : Connection timed out."},
    {ECONNREFUSED, "Unix : Connection refused."},
    {EHOSTDOWN, "Unix : The remote host for a requested network connection is down."},
    {EHOSTUNREACH, "Unix : The remote host for a requested network connection is not reachable."},
    {EALREADY, "Unix : An operation is already in progress on an object that has non-blocking mode "
               "selected."},
    {EINPROGRESS, "Unix : An operation that cannot complete immediately was initiated on an object "
                  "that has non-blocking mode selected."},
    {ESTALE, "Unix : Stale NFS file handle."},
    {EUCLEAN, "Unix : Structure needs cleaning."},
    {ENOTNAM, "Unix : Not a XENIX named type file."},
    {ENAVAIL, "Unix : No XENIX semaphores available."},
    {EISNAM, "Unix : Is a named type file."},
    {EREMOTEIO, "Unix : Remote I/O error."},
    {EDQUOT, "Unix : Disk quota exceeded."},
    {ENOMEDIUM, "Unix : No medium found."},
    {EMEDIUMTYPE, "Unix : Wrong medium type."},
    {ECANCELED, "Unix : The operation was canceled before the operation was finished."},
    {ENOKEY, "Unix : Required key not available."},
    {EKEYEXPIRED, "Unix : Key has expired."},
    {EKEYREVOKED, "Unix : Key has been revoked."},
    {EKEYREJECTED, "Unix : Key was rejected by service"},
    {EOWNERDEAD, "Unix : Robust mutexes: Owner died."},
    {ENOTRECOVERABLE, "Unix : robust mutexes: State not recoverable."},
};

// These have a row in the Unix block, but nothing maps to it.
bool isLeftUnmapped(int err)
{
    return err >= ECANCELED && err <= EKEYREJECTED;
}

} // namespace

FileError hostToFE(int err, const char* sourceFile, int line)
{
    const auto relative = std::ranges::find(kRelatives, err, &Relative::err);
    if (relative != std::end(kRelatives))
        return relative->code;

    const auto row = std::ranges::find(kUnixBlock, err, &NumberedText::number);
    if (row != std::end(kUnixBlock) && !isLeftUnmapped(err))
        return static_cast<FileError>(kFirstUnixCode + (row - kUnixBlock));

    ConsolePrint("*** hostToFE() cod [%d] %s [%s:%d] %s.\n", err, translated("called from").c_str(),
                 sourceFile, line, translated("unexpected").c_str());
    return FileError::Undefined;
}

const char* fileErrorText(FileError code)
{
    const int number = static_cast<int>(code);
    const auto row = std::ranges::find(kTexts, number, &NumberedText::number);
    if (row != std::end(kTexts))
        return row->text;
    if (number < kFirstWindowsCode || number >= kFirstUnixCode + std::ssize(kUnixBlock))
        return kUnexpected;
    return number < kFirstUnixCode ? kWindowsOnly : kUnixBlock[number - kFirstUnixCode].text;
}
