#pragma once
// The two fill-in forms for providers: the registration form and the request for
// advertising material. Each prints a one-page letter to the publisher.
#include "print/Letters.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace print {

// The top panel with "&Zurück" and "&Drucken", shared by both forms.
class LetterFormBase : public QDialog {
  Q_OBJECT
 public:
  QWidget *TopPanel = nullptr;
  QToolButton *CancelButton = nullptr;
  QToolButton *PrintButton = nullptr;

  void AbortBtnClick();
  virtual void PrintBtnClick() = 0;

 protected:
  explicit LetterFormBase(QWidget *parent);
  void buildTopPanel();
  // A field with its right-aligned label panel, `top` pixels down; returns the field.
  QLineEdit *addField(QLabel *&labelPanel, const QString &caption, const QString &labelName, const QString &fieldName,
                      int top, int width);
  void centre();
};

class TAnbRegForm : public LetterFormBase {
  Q_OBJECT
 public:
  explicit TAnbRegForm(QWidget *parent = nullptr);

  QLabel *HeaderLabel = nullptr;
  QLabel *HeaderText = nullptr;
  QLabel *NamePanel = nullptr, *URLPanel = nullptr, *BranchePanel = nullptr, *LandPanel = nullptr, *InfoPanel = nullptr,
         *GebuehrPanel = nullptr;
  QLineEdit *NameEdit = nullptr, *URLEdit = nullptr, *BrancheEdit = nullptr, *LandEdit = nullptr, *InfoEdit = nullptr,
            *GebuehrEdit = nullptr;

  void FormCreate();
  void PrintBtnClick() override;
  RegistrationData data() const;
};

class TWerbeForm : public LetterFormBase {
  Q_OBJECT
 public:
  explicit TWerbeForm(QWidget *parent = nullptr);

  QLabel *HeaderLabel = nullptr;
  QLabel *NameLabel = nullptr, *VornameLabel = nullptr, *StrasseLabel = nullptr, *PLZLabel = nullptr,
         *OrtLabel = nullptr;
  QLineEdit *NameEdit = nullptr, *VornameEdit = nullptr, *StrasseEdit = nullptr, *PLZEdit = nullptr, *OrtEdit = nullptr;

  void FormCreate();
  bool DataOK();
  void PrintBtnClick() override;
  WerbeData data() const;
};

}  // namespace print
