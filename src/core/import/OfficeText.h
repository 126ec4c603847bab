#pragma once

namespace parlavox::importing {

class ImportJob;
class ListenerText;
class ZipArchive;

// The body of a Word document (.docx): its main part, found through the package's relationships.
void readDocx(ZipArchive &archive, ListenerText &out, ImportJob &job);

// The body of an OpenDocument text (.odt): its content.xml.
void readOdt(ZipArchive &archive, ListenerText &out, ImportJob &job);

} // namespace parlavox::importing
