// The diary's HTML page read back as XML: its parts, nothing fetched from
// elsewhere, every bar and point where its day puts it, and the diary's
// texts shown as text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "diet/diary_html.h"
#include "support/noisy_diary.h"

namespace {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<Element> children;
  std::string text;  // the text directly inside, references resolved

  // Every element below this one of the name, in document order.
  void Find(const std::string& wanted, std::vector<const Element*>& found) const {
    for (const Element& child : children) {
      if (child.name == wanted) found.push_back(&child);
      child.Find(wanted, found);
    }
  }
  std::vector<const Element*> All(const std::string& wanted) const {
    std::vector<const Element*> found;
    Find(wanted, found);
    return found;
  }
  // The text of this element and of all below it.
  std::string AllText() const {
    std::string all = text;
    for (const Element& child : children) all += child.AllText();
    return all;
  }
};

// A strict reader of well-formed XML: quoted attributes, closed tags, only
// the five references the page may use. Throws where the text breaks a rule.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : text_(text) {}

  Element Document() {
    if (text_.substr(0, 15) != "<!DOCTYPE html>") Fail("no <!DOCTYPE html>");
    pos_ = 15;
    Blanks();
    Element root = ReadElement();
    Blanks();
    if (pos_ != text_.size()) Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(why + " at byte " + std::to_string(pos_) + ": " + std::string(text_.substr(pos_, 40)));
  }
  void Blanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  std::string Name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
                                   text_[pos_] == ':')) {
      ++pos_;
    }
    if (pos_ == start) Fail("a name expected");
    return std::string(text_.substr(start, pos_ - start));
  }
  std::string Characters(char end) {
    std::string out;
    while (pos_ < text_.size() && text_[pos_] != end) {
      const char c = text_[pos_];
      if (c == '<' && end == '"') Fail("< in an attribute");
      if (c == '&') {
        static const std::pair<std::string_view, char> kReferences[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
        bool known = false;
        for (const auto& [reference, character] : kReferences) {
          if (text_.substr(pos_, reference.size()) == reference) {
            out += character;
            pos_ += reference.size();
            known = true;
            break;
          }
        }
        if (!known) Fail("an unknown reference");
      } else {
        out += c;
        ++pos_;
      }
    }
    return out;
  }
  Element ReadElement() {
    if (text_[pos_] != '<') Fail("< expected");
    ++pos_;
    Element element;
    element.name = Name();
    for (;;) {
      Blanks();
      if (text_.substr(pos_, 2) == "/>") {
        pos_ += 2;
        return element;
      }
      if (text_[pos_] == '>') break;
      const std::string attribute = Name();
      if (text_.substr(pos_, 2) != "=\"") Fail("=\" expected");
      pos_ += 2;
      const std::string value = Characters('"');
      ++pos_;
      if (!element.attributes.emplace(attribute, value).second) Fail("an attribute twice");
    }
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) Fail("<" + element.name + "> not closed");
      if (text_.substr(pos_, 2) == "</") {
        pos_ += 2;
        if (Name() != element.name) Fail("</" + element.name + "> expected");
        if (text_[pos_] != '>') Fail("> expected");
        ++pos_;
        return element;
      }
      if (text_[pos_] == '<') {
        element.children.push_back(ReadElement());
      } else {
        element.text += Characters('<');
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

constexpr int kFirstOfMarch = 31 + 28;  // days after 1 January 2026

// Twenty days from 1 March: no row on the 6th, no weighing from the 7th to
// the 13th, no foods on the 4th, shortfalls of iron every third day.
struct Fixture {
  std::vector<DiaryDay> days;
  std::vector<int> dayNumbers;
  std::string foods = "data_ora,riga,alimento,unita,quantita,kcal\r\n";
};

Fixture Diary() {
  Fixture fixture;
  for (int d = 0; d < 20; ++d) {
    if (d == 5) continue;
    DiaryDay day;
    day.stamp = DiaryStamp(kFirstOfMarch + d);
    day.weightKg = static_cast<int16_t>(d < 6 ? 82 : d < 13 ? 81 : 80 - (d % 2));
    day.weighed = d < 6 || d >= 13;
    day.foodCount = d == 3 ? 0 : 2;
    day.kcalIn = static_cast<int16_t>(d == 3 ? 0 : 1800 + 10 * d);
    day.kcalOut = 2300;
    day.shortfall[4] = d % 3 == 0;
    fixture.days.push_back(day);
    fixture.dayNumbers.push_back(d);
    if (day.foodCount > 0) {
      fixture.foods += day.stamp + ",1,<b>x</b>,gr.,100,50\r\n" + day.stamp + ",2,\"PANE & BURRO\",gr.,80,1750\r\n";
    }
  }
  return fixture;
}

// The number in the day's stamp, from the title "2026-03-15 21:00: ...".
int DayOfTitle(const Element& shape) {
  const std::vector<const Element*> titles = shape.All("title");
  if (titles.size() != 1) throw std::runtime_error("a shape without its title");
  const std::string& title = titles[0]->text;
  return std::stoi(title.substr(8, 2)) - 1;  // all in March
}

double Attribute(const Element& element, const std::string& name) { return std::stod(element.attributes.at(name)); }

TEST(DiaryHtml, APageThatReadsAsXmlWithEveryPartAndNothingFetched) {
  const Fixture fixture = Diary();
  const std::string page = DiaryHtmlPage(fixture.days, fixture.foods);
  Element html;
  ASSERT_NO_THROW(html = XmlReader(page).Document()) << page;
  EXPECT_EQ(html.name, "html");
  EXPECT_EQ(html.attributes["lang"], "it");

  // Shown at a phone's width and printed on A4, with nothing from elsewhere.
  const std::vector<const Element*> metas = html.All("meta");
  ASSERT_EQ(metas.size(), 2u);
  EXPECT_EQ(metas[0]->attributes.at("charset"), "utf-8");
  EXPECT_EQ(metas[1]->attributes.at("content"), "width=device-width, initial-scale=1");
  const std::string style = html.All("style").at(0)->text;
  EXPECT_NE(style.find("@media print{@page{size:A4"), std::string::npos);
  EXPECT_EQ(style.find("url("), std::string::npos);
  EXPECT_EQ(style.find("@import"), std::string::npos);
  for (const std::string tag : {"script", "link", "img", "iframe", "object", "embed"}) {
    EXPECT_TRUE(html.All(tag).empty()) << tag;
  }
  std::function<void(const Element&)> noFetch = [&](const Element& element) {
    for (const auto& [name, value] : element.attributes) {
      EXPECT_TRUE(name != "src" && name != "href" && !name.starts_with("on")) << element.name << " " << name;
    }
    for (const Element& child : element.children) noFetch(child);
  };
  noFetch(html);

  // The period, the two charts, the measure, the shortfalls and the days.
  const std::string all = html.AllText();
  EXPECT_NE(all.find("Dal 2026-03-01 al 2026-03-20: 19 giorni nel diario."), std::string::npos);
  ASSERT_EQ(html.All("svg").size(), 2u);
  EXPECT_NE(all.find("calorie spese misurate"), std::string::npos);
  EXPECT_NE(all.find("ferro: sotto il minimo in 7 giorni su 19"), std::string::npos);
  EXPECT_EQ(all.find("proteine: sotto"), std::string::npos);
  const std::vector<const Element*> rows = html.All("tbody").at(0)->All("tr");
  ASSERT_EQ(rows.size(), 19u);

  // The archive's names as they are, never as markup.
  EXPECT_TRUE(html.All("b").empty());
  EXPECT_EQ(rows[0]->children.back().text, "<b>x</b> 100 gr., PANE & BURRO 80 gr.");
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST(DiaryHtml, EachBarAndPointStandsAtItsDay) {
  const Fixture fixture = Diary();
  const Element html = XmlReader(DiaryHtmlPage(fixture.days, fixture.foods)).Document();
  const std::vector<const Element*> svgs = html.All("svg");
  ASSERT_EQ(svgs.size(), 2u);

  // Calories: the largest is 2300 kcal, so the scale goes to 2500 over the
  // plot's 200 units; a bar of kcal in at x 1 past its day's slot, the bar
  // of kcal out at 5, each 4 wide. The 4th has no foods: no bar of kcal in.
  std::vector<const Element*> in, out;
  for (const Element* rect : svgs[0]->All("rect")) (rect->attributes.at("class") == "in" ? in : out).push_back(rect);
  EXPECT_EQ(in.size(), 18u);
  EXPECT_EQ(out.size(), 19u);
  for (const Element* bar : in) {
    const int d = DayOfTitle(*bar);
    EXPECT_NE(d, 3);
    EXPECT_DOUBLE_EQ(Attribute(*bar, "x"), 50 + 10 * d + 1);
    EXPECT_NEAR(Attribute(*bar, "height"), (1800 + 10 * d) * 200.0 / 2500, 0.05);
    EXPECT_NEAR(Attribute(*bar, "y") + Attribute(*bar, "height"), 210, 0.1);
  }
  for (const Element* bar : out) EXPECT_DOUBLE_EQ(Attribute(*bar, "x"), 50 + 10 * DayOfTitle(*bar) + 5);
  // Three by hand: the 1st (1800 kcal, 144 units), the 11th (1900, 152) and out on the 20th (2300, 184).
  EXPECT_EQ(in[0]->attributes.at("x"), "51.0");
  EXPECT_EQ(in[0]->attributes.at("height"), "144.0");
  EXPECT_EQ(in[8]->attributes.at("x"), "151.0");
  EXPECT_EQ(in[8]->attributes.at("height"), "152.0");
  EXPECT_EQ(out.back()->attributes.at("x"), "245.0");
  EXPECT_EQ(out.back()->attributes.at("y"), "26.0");

  // Weight: from 78 to 83 kg (a kg beyond the lowest and the highest) over
  // 200 units, so a kg is 40; each weighing at the middle of its day's slot.
  const std::vector<const Element*> circles = svgs[1]->All("circle");
  ASSERT_EQ(circles.size(), 5u + 7u);
  for (const Element* circle : circles) {
    const int d = DayOfTitle(*circle);
    EXPECT_TRUE(d < 6 || d >= 13) << d;
    const int kg = d < 6 ? 82 : 80 - (d % 2);
    EXPECT_DOUBLE_EQ(Attribute(*circle, "cx"), 50 + 10 * d + 5);
    EXPECT_DOUBLE_EQ(Attribute(*circle, "cy"), 210 - 40 * (kg - 78));
  }
  // The trend has a point for every day: 82 (y 50) until the 13th, then on
  // the 14th, 9 days after the weighing of the 5th, 79 + 3 x 0.9^9 = 80.1623
  // (y 210 - 40 x 2.1623 = 123.5), then 80 + 0.1623 x 0.9 = 80.1461 (y 124.2).
  std::istringstream points(svgs[1]->All("polyline").at(0)->attributes.at("points"));
  std::vector<std::string> point{std::istream_iterator<std::string>(points), std::istream_iterator<std::string>()};
  ASSERT_EQ(point.size(), 19u);
  EXPECT_EQ(point[0], "55.0,50.0");
  EXPECT_EQ(point[11], "175.0,50.0");   // the 13th of March, no weighing
  EXPECT_EQ(point[12], "185.0,123.5");  // the 14th
  EXPECT_EQ(point[13], "195.0,124.2");
}

TEST(DiaryHtml, FoodsSavedByASpreadsheetStillStandAtTheirDay) {
  const Fixture fixture = Diary();
  const std::string foods =
      "DATA_ORA;riga;unita;alimento;quantita;kcal\r\n"
      "01/03/2026 21:00;1;gr.;PANE;100;250,5\r\n"
      "2026-03-02 21:00;1;ml;LATTE;200;120\r\n";
  const Element html = XmlReader(DiaryHtmlPage(fixture.days, foods)).Document();
  const std::vector<const Element*> rows = html.All("tbody").at(0)->All("tr");
  ASSERT_EQ(rows.size(), 19u);
  EXPECT_EQ(rows[0]->children.back().text, "PANE 100 gr.");
  EXPECT_EQ(rows[1]->children.back().text, "LATTE 200 ml");
}

TEST(DiaryHtml, TooFewDaysSayWhatIsMissingAndNoWeighingSaysSo) {
  Fixture fixture = Diary();
  fixture.days.resize(4);
  for (DiaryDay& day : fixture.days) day.weighed = false;
  const Element html = XmlReader(DiaryHtmlPage(fixture.days, "")).Document();
  const std::string all = html.AllText();
  EXPECT_NE(all.find("mancano ancora 15 giorni con una pesata e 7 giorni con gli alimenti."), std::string::npos);
  EXPECT_NE(all.find("Nessuna pesata in questi giorni."), std::string::npos);
  EXPECT_EQ(html.All("svg").size(), 1u);
  EXPECT_EQ(all.find("calorie spese misurate "), std::string::npos);
}

}  // namespace
