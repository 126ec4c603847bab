#pragma once

namespace parlavox::importing {

class ImportJob;
class ListenerText;
class ZipArchive;

// The chapters of an EPUB book in the reading order of its package document (the spine), each
// chapter once, a blank line between chapters.
void readEpub(ZipArchive &archive, ListenerText &out, ImportJob &job);

} // namespace parlavox::importing
