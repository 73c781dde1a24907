// The owner of a shared precompiled header of the libraries; it holds no code.
namespace didivov_pch_owner {
}
