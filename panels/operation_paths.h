// The path texts the file operation dialogs compare and rewrite: the source
// and destination ("C:\DIR", "C:\" at a root) against a directory that was
// renamed or deleted.
#pragma once

#include <os2.h>

#include <string>
#include <string_view>

// "C:\DIR\SUB" gives "C:\DIR"; "C:\DIR" gives the root "C:\".
std::string ParentPathText(std::string_view path);

// "C:\DIR" gives "\DIR"; "C:\" gives "" (the root, as records name it).
std::string DriveRelativePart(std::string_view path);

// Whether `text` is `directory` or lies inside it, letters A-Z folded. C:\DOCS
// holds C:\DOCS\OLD but not C:\DOCSX.
bool PathIsInside(std::string_view text, std::string_view directory);

// When `text` lies inside `from`, replaces that start by `to` and returns true.
bool ReplacePathStart(std::string& text, std::string_view from, std::string_view to);
