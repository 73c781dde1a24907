#pragma once
#include "cad/model/CCADFileReader.h"

#include <QString>

class CCADInfo;

// The CAD model file "<project>.qcd" beside the project database. Little-endian, no padding:
//   magic "QOR-CAD" + 3 NUL bytes, int32 version (101), int32 storey count, storey records.
//   Text: int32 byte count, then GBK bytes without terminator; a count <= 0 is the empty text.
//   A model holding a name GBK cannot write back is saved with every text in UTF-8 behind a
//   byte-order mark (CFileTextEncoder), and such a file is read as UTF-8 (CFileTextDecoder); a
//   text read by a guess the user has not been shown is written in the bytes it was read from.
//   Storey: int32 id; drawing (text file name, int32 north, int32 unit, double origin x, y);
//     int32 outline point count N, N x (double x, double y), double outline area only when N > 0;
//     int32 room count, rooms.
//   Room: text name, int32 room element id, double area, int32 wall count, walls, double height,
//     int32 point count, points (double x, double y).
//   Wall: int32 id, int32 kind, int32 node id (version 101 only), double length, height, area,
//     text name, text adjacent room, int32 orientation.
// Bytes after the last storey are ignored.

inline constexpr int CadInfoFileVersion = 101;

// The CAD file of a project database: the same path with its extension replaced by ".qcd"
// (Office.VLZ -> Office.qcd); a name without extension gets ".qcd" appended.
QString CadInfoFilePath(const QString& projectFilePath);

// Empties the model and reads the file into it. Returns 1 on success and when the file does not
// exist (a project without CAD data). Returns 0, with the model empty and marked as failed
// (CCADInfo::LoadFailed, LoadError gives the reason in Chinese), when the file cannot be opened,
// is not a CAD model file, was written by a newer program, is truncated or damaged, or holds a
// text it cannot read (of neither code, UTF-16 among eight-bit codes or the other way round, or
// with a control character: each named). Nothing is shown to the user here: where texts of the
// file were read in two codes or read in another code too, the model keeps the note that names
// the code taken and those texts (CCADInfo::ReadingNote). Files
// older than version 101 get each wall's node ID from the resolver (by the element type of the
// wall's kind and the wall's id); without one, node IDs are -1.
int LoadCadInfoFile(CCADInfo& model, const QString& path, const CADNodeIdResolver& resolver = {});

// Writes the whole model (also an empty one) as version 101 to a temporary file beside the
// target and renames it over the target, so a failed save leaves the previous file whole.
// Returns 1 when written. Returns 0 and writes nothing when the model failed to load from this
// very file and that file is still there, when a name holds a control character (it could not be
// read back), or when the file cannot be created; *message then says why in Chinese. A write that fails midway raises Exception "CAD模型文件<path>写入失败：<cause>".
// Written over the file the model was read from whose texts were named when read, once no guess
// keeps its bytes (the user was shown the note), *notice says in which code its texts now stand,
// as they were read.
int SaveCadInfoFile(const CCADInfo& model, const QString& path, QString* message = nullptr,
                    QString* notice = nullptr);

// The bytes SaveCadInfoFile would write of the model now, to tell whether it changed since.
QByteArray CadInfoFileBytes(const CCADInfo& model);
