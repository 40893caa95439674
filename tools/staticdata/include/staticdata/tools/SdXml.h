#pragma once
// The static-data content tool: XML record files to binary.raw and back.
//
// XML files hold a root <Records> with record elements read in document order by their Type.
// binary.raw gets one title per record in that order; bin2xml writes one <Class>.xml per class
// in title order, in the form xml2bin reads.
#include <iosfwd>
#include <string>
#include <vector>

namespace StaticData::Tools {

// Exit codes of the tool.
enum SdXmlExit { SdXmlOk = 0, SdXmlDataError = 1, SdXmlUsage = 2 };

// The inputs are folders (their *.xml in name order) or files. Every finding goes to `err` as
// one line starting with the file and the line of the element concerned. Refused: malformed
// XML, a record element without Type or naming no config or template, two records of one key,
// arrays of 1000 items or more (binary.raw cannot hold them), a document that does not load
// (see LoadXmlDocument), a folder entry that cannot be looked at (a link in a loop, a link to
// nothing): one line each, and the other files are still read and checked. With `strict` any
// designer message or warning fails the run too. The output is written (atomically, through a
// temporary file of the run's own beside it) only when the run succeeds.
int XmlToBinary(const std::vector<std::string>& inputs, const std::string& output, bool strict, std::ostream& err);

// Every record of the file, through the game's reader, into `folder`/<Class>.xml (a file
// without records: `folder`/Records.xml with an empty root). Refused, writing nothing: a
// record that cannot be read, two titles of one key (the game reads only the first), a text
// that an XML document cannot hold (named by record and field), and a folder that already
// holds other XML files, which a later xml2bin would read with these.
int BinaryToXml(const std::string& binary, const std::string& folder, std::ostream& err);

}  // namespace StaticData::Tools
